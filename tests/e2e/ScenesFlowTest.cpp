// Whole-game runs through the opening and the title into the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "GameRun.h"
#include "TestTempPath.h"

namespace {

// Title frame t is drawn in game frame 1127 + t: the title object is made and first moved in
// the frame after the opening's step ends the scene.
int TitleFrameAt(int t) { return 1127 + t; }

TEST(ScenesFlowTest, StartHeldFrom1140EntersTheGameAtTheEarliestFrame) {
    const int inStage = 1299;
    const GameRun run = RunHeadlessGame("start_held", 1300, "1140 Z\n", {inStage});
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.trace.size(), 1300u);
    EXPECT_EQ(run.FirstFrame("scene", 1), 1127);
    EXPECT_EQ(run.trace[1126].Int("scene"), 0);
    // Start is accepted at title frame 33 (game frame 1160), the fade-out takes 85 more moves,
    // and the step sees the title gone one frame later.
    EXPECT_EQ(run.FirstFrame("scene", 2), TitleFrameAt(33) + 85 + 1);
    EXPECT_EQ(run.FirstFrame("stage", 1), TitleFrameAt(33) + 85 + 2);
    EXPECT_EQ(run.trace.back().Int("stage"), 1);
    EXPECT_EQ(run.trace.back().Int("score"), 0);
    EXPECT_EQ(run.trace.back().Int("lives"), 3);
    // The score line stands at the top, over the stage's fade-in.
    const TestPicture& shot = run.shots.at(inStage);
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(shot.MeanBrightness(30, 20, 272, 52), shot.MeanBrightness(280, 20, 380, 52) + 5.0);
}

// The --timing file names apart the start-up frame and each frame whose step built a scene, so
// that loads are summed up apart from play.
TEST(ScenesFlowTest, TimingNamesTheLoadsApart) {
    const std::string timingPath = TestTempPath("loads.timing");
    const GameRun run = RunHeadlessGame("timing_loads", 1250, "1140 Z\n", {}, {"--timing", timingPath});
    ASSERT_EQ(run.status, 0) << run.errors;
    const int stageBuilt = run.FirstFrame("stage", 1);
    ASSERT_GT(stageBuilt, TitleFrameAt(1));
    std::map<int, std::string> loads;  // the part of each frame named apart, by frame
    for (const std::string& line : game_process::ReadLines(timingPath)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string part = line.substr(line.rfind(' ') + 1);  // the last column
        if (part == "start" || part.rfind("load-", 0) == 0) loads[std::stoi(line)] = part;
    }
    std::filesystem::remove(timingPath);
    const std::map<int, std::string> expected = {
        {0, "start"}, {TitleFrameAt(1), "load-title"}, {stageBuilt, "load-stage1"}};
    EXPECT_EQ(loads, expected);
}

// Screenshots of the opening and the title for a reviewer; a few regions are checked here.
TEST(ScenesFlowTest, OpeningAndTitlePictures) {
    const int film = 300;        // the film plays
    const int white = 850;       // fading to white
    const int emblemSpin = 890;  // the emblem spins in over black
    const int emblem = 960;      // the emblem stands
    const int title40 = TitleFrameAt(40);
    const int title400 = TitleFrameAt(400);
    const int title560 = TitleFrameAt(560);
    const GameRun run =
        RunHeadlessGame("pictures", title560 + 1, "",
                        {film, white, emblemSpin, emblem, title40, title400, title560}, {}, true);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::cout << "screenshots in " << run.directory << "\n";
    for (const auto& shot : run.shots) ASSERT_TRUE(shot.second.Loaded()) << "frame " << shot.first;

    EXPECT_GT(run.shots.at(white).MeanBrightness(0, 0, 640, 480), 180.0) << "nearly white";
    EXPECT_GT(run.shots.at(emblem).MeanBrightness(192, 160, 448, 320), 10.0) << "the emblem at (192, 160)";
    EXPECT_LT(run.shots.at(emblem).MeanBrightness(0, 400, 640, 480), 5.0) << "black around it";
    // The logo has unrolled by frame 560 and stands at (64, 170)-(576, 298).
    EXPECT_GT(run.shots.at(title560).MeanBrightness(64, 170, 576, 298),
              run.shots.at(title400).MeanBrightness(64, 170, 576, 298));
}

}  // namespace

namespace {

enum Damage { MISSING, HALF, NOISE };

struct DamagedFile {
    const char* file;  // under data/
    Damage damage;
};

// A copy of the game's data with the named files removed, cut to half or replaced by 1 KB of
// noise; removed again at the end of the test.
class DamagedData {
  public:
    explicit DamagedData(const std::vector<DamagedFile>& damaged) {
        namespace fs = std::filesystem;
        m_root = TestTempPath("scenes_data");
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        fs::copy(fs::path(ZD_SOURCE_DIR) / "data", m_root / "data", fs::copy_options::recursive);
        for (const DamagedFile& d : damaged) {
            const fs::path path = m_root / "data" / d.file;
            if (d.damage == MISSING) fs::remove(path);
            if (d.damage == HALF) fs::resize_file(path, fs::file_size(path) / 2);
            if (d.damage == NOISE) {
                std::string noise(1024, '\0');
                unsigned seed = 12345;
                for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
                std::ofstream(path, std::ios::binary | std::ios::trunc) << noise;
            }
        }
    }
    ~DamagedData() { std::filesystem::remove_all(m_root); }
    std::string Root() const { return m_root.string(); }

  private:
    std::filesystem::path m_root;
};

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Model files are reported by the loader and the scene goes on without them. Nothing shortens
// the opening: not the buttons, and not the pause (C), which stops the film but not its count.
TEST(ScenesFlowTest, AMissingFilmIsReportedAndTheOpeningKeepsItsLength) {
    const DamagedData data({{"xfile/opening.X", MISSING}});
    const GameRun run = RunHeadlessGame("missing_film", 1130, "0 Z X C V Left Up\n", {},
                                        {"--no-draw", "--data", data.Root()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("Failed CD3DObject::Create"), std::string::npos) << run.errors;
    EXPECT_EQ(run.FirstFrame("scene", 1), 1127);
}

// Pictures that cannot be loaded are each reported once and their scenes go on without them:
// the pilot (hit checks off) plays the whole game through to the title again. A missing effect,
// played with every shot, is reported once too, when the first stage loads it.
TEST(ScenesFlowTest, DamagedPicturesAreReportedOnceAndTheWholeGamePlaysOn) {
    const DamagedData data({{"graphics/vizar.bmp", MISSING},
                            {"graphics/lanternfox.tga", HALF},
                            {"graphics/light.bmp", NOISE},
                            {"graphics/light2.bmp", MISSING},
                            {"graphics/loading.bmp", NOISE},
                            {"graphics/st1common.tga", HALF},
                            {"graphics/stage3.bmp", MISSING},
                            {"sound/shot.wav", MISSING}});
    const int frames = 31700;               // the closing picture ends at about frame 31200
    const int title = 1200, stage1 = 3000;  // the pilot starts the game at title frame 33
    const GameRun run = RunHeadlessGame("damaged_pictures", frames, "0 F12\n", {title, stage1},
                                        {"--autopilot", "--fps30", "--data", data.Root()});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string texture = " D3DXCreateTextureFromFile[.\\data\\graphics\\";
    const std::vector<std::string> reports = {
        "FAILED CD3DSprite::Create" + texture + "vizar.bmp]",
        "FAILED CTitle::CTitle" + texture + "lanternfox.tga]",
        "FAILED CTitle::CTitle" + texture + "light.bmp]",
        "FAILED CTitle::CTitle" + texture + "light2.bmp]",
        "FAILED CD3DSprite::Create" + texture + "loading.bmp]",
        "FAILED CGame::SetCommonTexture" + texture + "st1common.tga]",
        "FAILED CD3DSprite::Create" + texture + "stage3.bmp]",
        "FAILED CDMusic::Preload LoadObjectFromFile[.\\data\\sound\\shot.wav]",
    };
    for (const std::string& report : reports)
        EXPECT_EQ(Count(run.errors, "Error: " + report + "\n"), 1) << report;
    EXPECT_EQ(Count(run.errors, "Error: "), static_cast<int>(reports.size())) << run.errors;

    // Opening, title, the three stages and the title again, each in its time.
    EXPECT_EQ(run.FirstFrame("scene", 1), 1127);
    const int stage2 = run.FirstFrame("stage", 2);
    const int stage3 = run.FirstFrame("stage", 3);
    ASSERT_GT(stage2, 0);
    ASSERT_GT(stage3, stage2);
    EXPECT_GT(run.trace[static_cast<size_t>(stage2 - 1)].Int("score"), 0);
    EXPECT_GT(run.FirstFrame("scene", 1, stage3), stage3);

    // Nothing shows where a lost picture would be drawn: no white glow over the title, no
    // white explosions over stage 1.
    EXPECT_LT(run.shots.at(title).MeanBrightness(0, 0, 640, 480), 100.0);
    EXPECT_LT(run.shots.at(stage1).MeanBrightness(0, 0, 640, 480), 150.0);
}

// One missing texture or a boss model cut in half leaves the game playable to its end: the pilot
// (hit checks off) clears both stages and reaches the closing picture. The texture is named once;
// its models load on with a clear stand-in, and the boss without a model is fought where it is.
struct UnfinishableCase {
    const char* name;
    DamagedFile damaged;
    const char* report;
};

class UnfinishableGameTest : public ::testing::TestWithParam<UnfinishableCase> {};

TEST_P(UnfinishableGameTest, ThePilotStillReachesTheClosingPicture) {
    const UnfinishableCase& c = GetParam();
    const DamagedData data({c.damaged});
    const GameRun run =
        RunHeadlessGame(c.name, 34000, "0 F12\n", {}, {"--no-draw", "--autopilot", "--data", data.Root()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find(c.report), std::string::npos) << run.errors;
    EXPECT_GT(run.FirstFrame("stage", 3), run.FirstFrame("stage", 2)) << run.errors;
    EXPECT_GT(run.FirstFrame("stage", 2), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ScenesFlowTest, UnfinishableGameTest,
    ::testing::Values(
        UnfinishableCase{
            "no_craft_texture",
            {"graphics/craft.bmp", MISSING},
            "Error: Failed CD3DObject::LoadMesh D3DXCreateTextureFromFile[data/graphics/craft.bmp]\n"},
        UnfinishableCase{"half_boss",
                         {"xfile/bosspapa.x", HALF},
                         "Error: Failed CD3DObject::Create GetNextDataObject[.\\data\\xfile\\bosspapa.x]\n"}),
    [](const ::testing::TestParamInfo<UnfinishableCase>& param) { return std::string(param.param.name); });

}  // namespace
