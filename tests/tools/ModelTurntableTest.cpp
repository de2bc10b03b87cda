// The models as the scenes frame them, drawn by the game's loader on the real
// device: actors under the stage camera, the break-apart, the scenery and the
// films at several times. Each picture must show its model where the scene
// expects it; with ZD_TURNTABLE_DIR set, the pictures are also written there
// as review sheets (turntable_<group>.png, half-size cells, five across).
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ModelStage.h"

namespace {

// Each test loads models, sets their matrix, position and time, and has the stage draw them one
// picture at a time. Take reads each picture back, checks that enough of it is lit and files it in
// the test's Sheet; LitExtent reduces a picture to a bounding box, which the actor and break tests
// compare with pixel positions. Models and device keep their settings from one picture to the
// next, so the order of the calls decides what a later picture shows. Each test ends by writing
// its sheet.
const float PI = 3.14159265f;

// Only 'x' and 'y' fill the matrix, so callers must pass one of these.
D3DXMATRIX Rotation(char axis, float angle) {
    D3DXMATRIX m;
    if (axis == 'x') D3DXMatrixRotationX(&m, angle);
    if (axis == 'y') D3DXMatrixRotationY(&m, angle);
    return m;
}

// D3DX transforms row vectors, so the product applies a first and then b: a turn about y followed
// by a tilt about x is Times(y, x).
D3DXMATRIX Times(const D3DXMATRIX& a, const D3DXMATRIX& b) {
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &a, &b);
    return m;
}

// The lit part of a picture: bounding box and pixel count.
struct Extent {
    // The box starts inside out, so the first lit pixel sets all four sides. With nothing lit, the
    // centre comes out as (319, 239), close to the middle of the picture, so a centre check means
    // something only after lit has been checked.
    int left = 640, top = 480, right = -1, bottom = -1, lit = 0;
    // Both edges are inclusive: a single lit column has left equal to right and width 1.
    int Width() const { return right - left + 1; }
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

Extent LitExtent(const TestPicture& p) {
    Extent e;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.Lit(x, y)) {
                e.left = std::min(e.left, x), e.right = std::max(e.right, x);
                e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
                ++e.lit;
            }
    return e;
}

// Pictures of one group, written as a sheet when a folder is given.
class Sheet {
  public:
    explicit Sheet(std::string group) : m_group(std::move(group)) {}
    void Add(const TestPicture& p) { m_cells.push_back(p); }
    void Write() const {
        const char* folder = std::getenv("ZD_TURNTABLE_DIR");
        if (!folder || m_cells.empty()) return;
        const int columns = 5, w = 320, h = 240;
        const int rows = (static_cast<int>(m_cells.size()) + columns - 1) / columns;
        std::vector<uint8_t> image(static_cast<size_t>(columns * w) * rows * h * 3, 32);
        for (size_t c = 0; c < m_cells.size(); ++c)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int channel = 0; channel < 3; ++channel) {
                        int sum = 0;
                        for (int k = 0; k < 4; ++k)
                            sum += m_cells[c].Channel(2 * x + k % 2, 2 * y + k / 2, channel);
                        size_t px =
                            (static_cast<size_t>(c / columns) * h + y) * columns * w + (c % columns) * w + x;
                        image[px * 3 + channel] = static_cast<uint8_t>(sum / 4);
                    }
        std::string path = std::string(folder) + "/turntable_" + m_group + ".png";
        EXPECT_TRUE(stbi_write_png(path.c_str(), columns * w, rows * h, 3, image.data(), columns * w * 3))
            << path;
    }

  private:
    std::string m_group;
    std::vector<TestPicture> m_cells;
};

class ModelTurntableTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can use the device
    // without checking it.
    void SetUp() override { ASSERT_NE(m_stage.Device(), nullptr) << SDL_GetError(); }

    // Draws one picture into the sheet; it must show something.
    TestPicture Take(Sheet& sheet, const std::string& label, const std::function<void()>& draw) {
        TestPicture p = m_stage.Shoot(draw);
        EXPECT_GT(LitExtent(p).lit, 640 * 480 / 400) << label << " shows nothing";
        sheet.Add(p);
        return p;
    }

    // Built afresh for each test, so a changed camera or cull mode doesn't carry over. It also
    // outlives the models, which are locals of the test body.
    ModelStage m_stage;
};

TEST_F(ModelTurntableTest, ActorsStandWhereTheStageCameraLooks) {
    Sheet sheet("actors");
    LoadedModel craft = LoadModel("GameKirra.x");
    for (float bank : {0.0f, -0.9f, -2.4f}) {
        craft.model->SetRotation(0.0f, 1.0f, 0.0f, bank);
        craft.model->SetTime(7.0f);
        Extent e = LitExtent(Take(sheet, "craft", [&] { craft.model->Render(); }));
        // The craft flies at the origin, low in the picture, facing up the screen.
        EXPECT_NEAR(e.CentreX(), 320, 12) << bank;
        // With the eye at (0, -2, -6.5) and a 45 degree field of view, the origin projects to
        // about y = 390, within the allowed 345 to 405.
        EXPECT_NEAR(e.CentreY(), 375, 30) << bank;
        if (bank == 0.0f) {
            EXPECT_NEAR(e.Width(), 110, 20);
        }
    }
    LoadedModel enemy = LoadModel("enemy.x");
    const D3DXMATRIX orientations[] = {Rotation('y', 0.3f), Rotation('x', PI / 2),
                                       Times(Rotation('y', 0.8f + PI / 2), Rotation('x', PI / 2)),
                                       Times(Rotation('x', PI), Rotation('y', PI))};
    int time = 0;
    for (const D3DXMATRIX& orientation : orientations) {
        enemy.model->m_baseMatrix = orientation;
        enemy.model->SetPosition(1.5f, 4.0f, 0.0f);
        enemy.model->SetTime(static_cast<float>(time += 17));
        Extent e = LitExtent(Take(sheet, "enemy", [&] { enemy.model->Render(); }));
        EXPECT_GT(e.Width(), 40);
        EXPECT_LT(e.Width(), 110);
    }
    LoadedModel boss = LoadModel("bosspapa.x");
    for (float t : {0.0f, 150.0f, 300.0f}) {
        boss.model->SetPosition(0.0f, 4.07f, 0.0f);
        boss.model->SetTime(t);
        Extent e = LitExtent(Take(sheet, "boss", [&] { boss.model->Render(); }));
        // About five units across, centred, in the upper half of the play area.
        EXPECT_NEAR(e.CentreX(), 320, 12) << t;
        // At this height the boss is about 8.7 units deep, where one unit spans some 66 pixels;
        // five units make about 330.
        EXPECT_GT(e.Width(), 250) << t;
        EXPECT_LT(e.Width(), 450) << t;
        EXPECT_LT(e.CentreY(), 240) << t;
    }
    sheet.Write();
}

TEST_F(ModelTurntableTest, BrokenTwinsStartInTheWholeModelsShape) {
    Sheet sheet("breaks");
    const char* const pairs[][2] = {
        {"GameKirra.x", "GameKirraBomb.x"}, {"enemy.x", "enemy_bomb.x"}, {"bosspapa.x", "bossBomb.x"}};
    const float heights[] = {0.0f, 4.0f, 4.07f};
    for (int k = 0; k < 3; ++k) {
        CBreakModel model;
        ModelMessages([&] { model.Create(ModelPath(pairs[k][0]).c_str(), ModelPath(pairs[k][1]).c_str()); });
        model.m_whole->SetPosition(0.0f, heights[k], 0.0f);
        // Both twins need the same position, since their outlines are compared edge by edge in
        // pixels.
        model.m_broken->SetPosition(0.0f, heights[k], 0.0f);
        Extent whole = LitExtent(Take(sheet, pairs[k][0], [&] { model.m_whole->Render(); }));
        model.m_breakCount = 0;
        model.Advance();
        Extent broken = LitExtent(Take(sheet, pairs[k][1], [&] { model.m_broken->Render(); }));
        // Drawn additively the pieces glow, but they cover what the model covered.
        EXPECT_NEAR(broken.left, whole.left, 2) << pairs[k][1];
        EXPECT_NEAR(broken.right, whole.right, 2) << pairs[k][1];
        EXPECT_NEAR(broken.top, whole.top, 2) << pairs[k][1];
        EXPECT_NEAR(broken.bottom, whole.bottom, 2) << pairs[k][1];
        // Later moments of the burst, for review.
        for (int count : {20, 60}) {
            while (model.m_breakCount <= count) model.Advance();
            // The loop above ends only because Advance raises m_breakCount, and it carries on from
            // the previous moment, so the counts must ascend. Shoot is used instead of Take, so
            // these pictures needn't show anything.
            sheet.Add(m_stage.Shoot([&] { model.m_broken->Render(); }));
        }
    }
    sheet.Write();
}

TEST_F(ModelTurntableTest, SceneryFillsTheStagesPicture) {
    Sheet sheet("scenery");
    LoadedModel stage1 = LoadModel("stage1.x");
    LoadedModel loop = LoadModel("stage1_mini.x");
    for (float t : {0.0f, 15.0f, 30.0f, 38.0f, 50.0f, 65.0f, 80.0f, 92.0f, 104.0f}) {
        CD3DObject& model = (t > 40.0f && t <= 60.0f) ? *loop.model : *stage1.model;
        model.SetTime(t);
        Take(sheet, "stage1", [&] { model.Render(); });
    }
    m_stage.StageCamera(0.5f);
    LoadedModel ground[] = {LoadModel("ground0.x"), LoadModel("ground1.x"), LoadModel("ground2.x")};
    LoadedModel clouds[] = {LoadModel("cloud0.x"), LoadModel("cloud1.x")};
    LoadedModel craft = LoadModel("GameKirra.x");
    for (LoadedModel& cloud : clouds) cloud.model->SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
    for (int frame : {0, 500, 1000, 1500, 2000, 3000}) {
        TestPicture p = Take(sheet, "stage2", [&] {
            for (int k = 0; k < 3; ++k) {
                float y = 50.0f + 200.0f * k - 0.1f * frame;
                while (y < -150.0f) y += 600.0f;
                ground[k].model->SetPosition(0.0f, y, 100.0f);
                ground[k].model->Render();
            }
            craft.model->Render();
            for (int c = 0; c < 2; ++c) {
                float y = std::fmod(48.0f * c - 0.5f * frame + 48.0f + 9600.0f, 96.0f) - 48.0f;
                clouds[c].model->SetRotation(0.0f, 1.0f, 0.0f, frame * 0.01f);
                clouds[c].model->SetPosition(0.0f, y, 1.0f);
                clouds[c].model->Render();
            }
        });
        // The ground reaches every edge of the picture, whichever tiles are in view.
        for (int x : {2, 320, 637}) EXPECT_TRUE(p.Lit(x, 2)) << frame;
        EXPECT_TRUE(p.Lit(2, 477)) << frame;
    }
    sheet.Write();
}

TEST_F(ModelTurntableTest, FilmsPlayThroughTheirCameras) {
    Sheet sheet("films");
    m_stage.Projection(0.5f);
    LoadedModel opening = LoadModel("opening.X");
    opening.model->SetMeshBlend("Mesh_bomb", D3DBLEND_ONE, D3DBLEND_ONE);
    for (float t : {0.0f, 30.0f, 60.0f, 90.0f, 130.0f, 180.0f, 208.0f, 280.0f, 320.0f, 409.8f}) {
        opening.model->SetTime(t);
        Take(sheet, "opening", [&] { opening.model->Render(); });
    }
    LoadedModel demo = LoadModel("bossdemo.X");
    LoadedModel craft = LoadModel("GameKirra.x");
    craft.model->SetPosition(0.0f, 2.0f, 0.0f);
    for (float t : {0.0f, 40.0f, 80.0f, 100.0f, 130.0f, 179.4f}) {
        demo.model->SetTime(t);
        // The film is drawn first, so the craft is seen through whatever view that leaves on the
        // device.
        Take(sheet, "bossdemo", [&] {
            demo.model->Render();
            craft.model->Render();
        });
    }
    // The title's camera is the stages' view; the walkers, drawn before the
    // emblem, see the view its previous drawing set.
    m_stage.StageCamera(0.5f);
    // The stage starts with culling off, so the films above show both sides of their faces; from
    // here on counter-clockwise ones are dropped.
    m_stage.Cull(D3DCULL_CCW);
    LoadedModel title = LoadModel("title.x");
    // Four separate objects from two files, because each walker keeps its own position, time and
    // matrix.
    LoadedModel walkers[] = {LoadModel("kirrawalk.x"), LoadModel("papawalk.x"), LoadModel("kirrawalk.x"),
                             LoadModel("papawalk.x")};
    D3DMATERIAL8 black{};
    black.Diffuse = black.Ambient = black.Specular = black.Emissive = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        walkers[i].model->BlendMaterial(black, 0.5f);
        walkers[i].model->m_baseMatrix = Times(Rotation('y', 2.8f - 0.1f * i), Rotation('x', -0.6f));
    }
    const int phase[] = {0, 400, 600, 100};
    const float start[] = {-2.0f, 0.0f, 1.6f, 3.2f};
    for (int t : {100, 372, 390, 420, 480, 505}) {
        // The title holds its first moment until t = 360, then runs at half speed: t = 372 gives 6
        // and t = 505 gives 72.5.
        title.model->SetTime(t > 360 ? (t - 360) * 0.5f : 0.0f);
        Take(sheet, "title", [&] {
            for (int i = 0; i < 4; ++i) {
                // Each walker climbs from y = -2.5 to just under 2.5 over 1000 steps, drifting
                // left, then starts again. For i = 2, t = 390 gives k = 990 and y = 2.45, while t
                // = 420 wraps to k = 20 and y = -2.4.
                int k = (t + phase[i]) % 1000;
                walkers[i].model->SetPosition(start[i] - 0.001f * (i + 1) * k, 0.005f * k - 2.5f, 2.0f);
                // The offset of 20 per walker keeps their animations out of step.
                walkers[i].model->SetTime(t * 0.5f + 20.0f * i);
                walkers[i].model->Render();
            }
            title.model->Render();
        });
    }
    sheet.Write();
}

}  // namespace
