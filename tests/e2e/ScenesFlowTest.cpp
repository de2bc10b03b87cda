// Whole-game runs through the opening and the title into the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
    const GameShot& shot = run.shots.at(inStage);
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(shot.MeanBrightness(30, 20, 272, 52), shot.MeanBrightness(280, 20, 380, 52) + 5.0);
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

// A copy of the game's data without the named files, removed again at the end of the test.
class DataWithout {
  public:
    explicit DataWithout(const std::vector<std::string>& missing) {
        namespace fs = std::filesystem;
        m_root = TestTempPath("scenes_data");
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        fs::copy(fs::path(ZD_SOURCE_DIR) / "data", m_root / "data", fs::copy_options::recursive);
        for (const std::string& file : missing) fs::remove(m_root / "data" / file);
    }
    ~DataWithout() { std::filesystem::remove_all(m_root); }
    std::string Root() const { return m_root.string(); }

  private:
    std::filesystem::path m_root;
};

// Model files are reported by the loader and the scene goes on without them. Nothing shortens
// the opening: not the buttons, and not the pause (C), which stops the film but not its count.
TEST(ScenesFlowTest, AMissingFilmIsReportedAndTheOpeningKeepsItsLength) {
    const DataWithout data({"xfile/opening.X"});
    const GameRun run =
        RunHeadlessGame("missing_film", 1130, "0 Z X C V Left Up\n", {}, {"--data", data.Root()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("Failed CD3DObject::Create"), std::string::npos) << run.errors;
    EXPECT_EQ(run.FirstFrame("scene", 1), 1127);
}

// A title texture that cannot be loaded is thrown to the frame driver, which shows it; the title
// is tried again in every frame.
TEST(ScenesFlowTest, AMissingTitleTextureIsReportedEveryFrameWithoutACrash) {
    const DataWithout data({"graphics/light.bmp"});
    const GameRun run = RunHeadlessGame("missing_beam", 1140, "1128 Z\n", {}, {"--data", data.Root()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("FAILED CTitle::CTitle D3DXCreateTextureFromFile"), std::string::npos)
        << run.errors;
    EXPECT_EQ(run.FirstFrame("scene", 2), -1);
}

}  // namespace
