#include "scenes/CTitle.h"

#include <cmath>

#include "audio/SoundBank.h"
#include "d3d/d3dx8.h"
#include "framework/CInput.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFont.h"
#include "graphics/CLight.h"
#include "graphics/ScreenQuad.h"
#include "graphics/TextureLoad.h"
#include "scenes/SceneBuilds.h"
#include "scenes/SceneLight.h"

int g_TitleState = 0;
int g_TitleFrame = 0;
int g_TitleStartCount = 0;

namespace {

bool s_titleCreated = false;  // this visit's title object has been made

const int THUNDER_FRAME = 370;
const char START_SOUND[] = ".\\data\\sound\\start.wav";
const char THUNDER_SOUND[] = ".\\data\\sound\\thunder.wav";
const int MODEL_START_FRAME = 360;  // the title model animates after this frame
const int MODEL_RED_FRAME = 460;    // its X pieces turn red after this frame
const int LOGO_FRAME = 506;         // the logo unrolls from here on
const int FADE_IN_FRAMES = 32;
const D3DCOLOR WHITE = 0xFFFFFFFF;

struct Beam {
    float scale;
    float speed;
    int phase;
};

const Beam BEAMS[10] = {
    {1.0f, 0.005f, 0},     {0.9f, 0.0045f, 600},   {0.8f, 0.005f, 1600}, {0.7f, 0.006f, 1200},
    {0.5f, 0.0065f, 200},  {0.95f, -0.003f, 1800}, {0.8f, -0.004f, 400}, {0.7f, -0.003f, 1400},
    {0.6f, -0.0035f, 800}, {0.4f, -0.004f, 1000},
};

const char* const WALKER_FILES[4] = {
    ".\\data\\xfile\\kirrawalk.x",
    ".\\data\\xfile\\papawalk.x",
    ".\\data\\xfile\\kirrawalk.x",
    ".\\data\\xfile\\papawalk.x",
};

D3DMATERIAL8 FlatMaterial(D3DCOLORVALUE diffuse, D3DCOLORVALUE ambient) {
    D3DMATERIAL8 material = {};
    material.Diffuse = diffuse;
    material.Ambient = ambient;
    material.Specular = {0.0f, 0.0f, 0.0f, 1.0f};
    material.Emissive = {0.0f, 0.0f, 0.0f, 1.0f};
    material.Power = 0.0f;
    return material;
}

// The title goes on without a picture that cannot be loaded; nothing shows where it would be drawn.
void LoadTexture(const char* path, IDirect3DTexture8** texture) {
    LoadTextureOrReport(path, texture, "FAILED CTitle::CTitle D3DXCreateTextureFromFile[%s]");
}

void ReleaseTexture(IDirect3DTexture8*& texture) {
    if (texture) texture->Release();
    texture = nullptr;
}

}  // namespace

int TitleStep() {
    if (!s_titleCreated) {
        new CTitle;
        s_titleCreated = true;
        NoteSceneBuilt("title");
    }
    if (g_TitleState == TITLE_DONE) {
        g_TitleFrame = 0;
        g_TitleStartCount = 0;
        s_titleCreated = false;
        return 0;
    }
    return 1;
}

CTitle::CTitle() : m_logoTexture(nullptr), m_beamTexture(nullptr), m_glowTexture(nullptr) {
    try {
        Load();
    } catch (...) {
        // A file that failed gives back what was loaded before it; the text goes on to the frame.
        Unload();
        throw;
    }
    g_TitleState = TITLE_WAITING;
}

CTitle::~CTitle() {
    Unload();
    g_TitleState = TITLE_DONE;
}

// No view is set: the title is seen through the camera in force when it starts. The title music
// is not stopped at the end: the first stage's music replaces it.
void CTitle::Load() {
    g_DirectX8.SetProjection(CAMERA_FOV_Y, 0.5f, 500.0f);
    m_light = std::make_unique<CLight>();
    m_light->SetLight(SceneLight());
    CDirectX8::s_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    PlayBGM(".\\data\\sound\\title.mid", 1);
    m_titleModel = std::make_unique<CD3DObject>();
    m_titleModel->Create(".\\data\\xfile\\title.x");
    // The walkers become dark figures.
    const D3DMATERIAL8 black = FlatMaterial({0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        m_walkers[i] = std::make_unique<CD3DObject>();
        m_walkers[i]->Create(WALKER_FILES[i]);
        m_walkers[i]->BlendMaterial(black, 0.5f);
        D3DXMATRIX turn;
        D3DXMATRIX tilt;
        D3DXMatrixRotationY(&turn, 2.8f - 0.1f * i);
        D3DXMatrixRotationX(&tilt, -0.6f);
        m_walkers[i]->m_baseMatrix = turn * tilt;
    }
    LoadTexture(".\\data\\graphics\\lanternfox.tga", &m_logoTexture);
    LoadTexture(".\\data\\graphics\\light.bmp", &m_beamTexture);
    LoadTexture(".\\data\\graphics\\light2.bmp", &m_glowTexture);
    LoadSE(START_SOUND);
    LoadSE(THUNDER_SOUND);
}

void CTitle::Unload() {
    ReleaseTexture(m_logoTexture);
    ReleaseTexture(m_beamTexture);
    ReleaseTexture(m_glowTexture);
    m_titleModel.reset();
    for (auto& walker : m_walkers) walker.reset();
    m_light.reset();
}

int CTitle::Move() {
    const bool starting = g_TitleState == TITLE_STARTING;
    if (starting) ++g_TitleStartCount;
    ++g_TitleFrame;
    // The held state counts, so a button held since the opening starts at the earliest frame.
    if (!starting && g_Input.IsPressed(BUTTON_SHOT) && g_TitleFrame >= TITLE_START_FRAME) {
        PlaySE(START_SOUND, 0);
        g_TitleState = TITLE_STARTING;
    }
    if (g_TitleFrame == THUNDER_FRAME) PlaySE(THUNDER_SOUND, 0);
    if (g_TitleStartCount >= TITLE_FADE_OUT_FRAMES) Kill();
    return 1;
}

int CTitle::Render() {
    const int t = g_TitleFrame;
    DrawWalkers(t);
    DrawTitleModel(t);
    DrawGlow(t);
    for (const Beam& beam : BEAMS) DrawBeam(beam.scale, beam.speed, beam.phase);
    DrawLogo(t);
    DrawPushStart(t);
    DrawFades(t);
    return 1;
}

// Each figure walks leftwards and slowly rises, on a 1000-frame round of its own.
void CTitle::DrawWalkers(int t) {
    const int offsets[4] = {0, 400, 600, 100};
    const float starts[4] = {-2.0f, 0.0f, 1.6f, 3.2f};
    for (int i = 0; i < 4; ++i) {
        const float k = static_cast<float>((t + offsets[i]) % 1000);
        const float x = starts[i] - 0.001f * (i + 1) * k;
        m_walkers[i]->SetPosition(x, 0.005f * k - 2.5f, 2.0f);
    }
    for (int i = 0; i < 4; ++i) {
        m_walkers[i]->SetTime(static_cast<float>(t) * 0.5f + 20.0f * i);
        m_walkers[i]->Render();
    }
}

void CTitle::DrawTitleModel(int t) {
    if (t > MODEL_START_FRAME && t < LOGO_FRAME)
        m_titleModel->SetTime(static_cast<float>(t - MODEL_START_FRAME) * 0.5f);
    if (t > MODEL_RED_FRAME && t < LOGO_FRAME) {
        const D3DMATERIAL8 red = FlatMaterial({1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
        const float weight = static_cast<float>(t - MODEL_RED_FRAME) * 0.021f;
        m_titleModel->BlendMeshMaterial("Mesh_X_r", red, weight);
        m_titleModel->BlendMeshMaterial("Mesh_X_l", red, weight);
    }
    m_titleModel->Render();
}

// Two squares turning against each other round a point near the lamp; one corner of each is
// pulled in, so the glow is not a plain square.
void CTitle::DrawGlow(int t) {
    const float us[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float vs[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    for (int s = -1; s <= 1; s += 2) {
        const float a = static_cast<float>(s * t) * 0.001f;
        ScreenVertex quad[4];
        for (int c = 0; c < 4; ++c) {
            const float b = a + QUARTER_TURNS[c];
            const float reach = c == 1 ? 200.0f : 256.0f;
            quad[c] =
                MakeScreenVertex(50.0f + 256.0f * (std::cos(b) - std::sin(b)),
                                 256.0f * std::sin(b) + reach * std::cos(b) - 20.0f, WHITE, us[c], vs[c]);
        }
        DrawScreenQuad(quad, m_glowTexture, D3DBLEND_ONE, D3DBLEND_ONE);
    }
}

// One beam from the lamp at (50, -10): 10 * scale wide on each side there, 25 * scale at the far
// end, 450 * scale long, swinging with the frame.
void CTitle::DrawBeam(float scale, float speed, int phase) {
    const float theta = static_cast<float>(g_TitleFrame) * speed + static_cast<float>(phase);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    const ScreenVertex quad[4] = {
        MakeScreenVertex(50.0f - 10.0f * scale * c, -10.0f * scale * s - 10.0f, WHITE, 0.0f, 0.0f),
        MakeScreenVertex(50.0f + 10.0f * scale * c, 10.0f * scale * s - 10.0f, WHITE, 1.0f, 0.0f),
        MakeScreenVertex(50.0f + 25.0f * scale * c - 450.0f * scale * s,
                         450.0f * scale * c + 25.0f * scale * s - 10.0f, WHITE, 1.0f, 1.0f),
        MakeScreenVertex(50.0f - 25.0f * scale * c - 450.0f * scale * s,
                         450.0f * scale * c - 25.0f * scale * s - 10.0f, WHITE, 0.0f, 1.0f),
    };
    DrawScreenQuad(quad, m_beamTexture, D3DBLEND_ONE, D3DBLEND_ONE);
}

// The logo unrolls from the left at 11 pixels per frame, then stands whole.
void CTitle::DrawLogo(int t) {
    if (t < LOGO_FRAME) return;
    const int n = t - LOGO_FRAME;
    const float w = n < 44 ? 11.0f * n : 512.0f;
    const float u = w / 512.0f;
    const ScreenVertex quad[4] = {
        MakeScreenVertex(64.0f, 170.0f, WHITE, 0.0f, 0.0f),
        MakeScreenVertex(64.0f + w, 170.0f, WHITE, u, 0.0f),
        MakeScreenVertex(64.0f + w, 298.0f, WHITE, u, 1.0f),
        MakeScreenVertex(64.0f, 298.0f, WHITE, 0.0f, 1.0f),
    };
    DrawScreenQuad(quad, m_logoTexture, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
}

// 14 frames on, 10 off, gone once start is accepted; '<' stands between the two words.
void CTitle::DrawPushStart(int t) {
    if (t % 24 >= 14 || g_TitleState != TITLE_WAITING) return;
    const char text[10] = {'P', 'U', 'S', 'H', '<', 'S', 'T', 'A', 'R', 'T'};
    for (int k = 0; k < 10; ++k) g_Font.Draw(182.0f + 27.0f * k, 420.0f, text[k], 0);
}

void CTitle::DrawFades(int t) {
    if (t < FADE_IN_FRAMES) DrawScreenFill(D3DCOLOR_ARGB(255 - 8 * t, 0, 0, 0));
    if (g_TitleState == TITLE_STARTING) DrawScreenFill(D3DCOLOR_ARGB(3 * g_TitleStartCount, 0, 0, 0));
}
