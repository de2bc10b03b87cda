#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SceneTestSupport.h"
#include "SoundRecorder.h"
#include "scenes/COpening.h"

namespace {

class OpeningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartSceneDevice();
        ResetSoundRecorder();
        // The counter outlives a test, so a run that stopped halfway would otherwise make the next
        // one start in the middle of the scene.
        g_OpeningFrame = 0;
    }
    void TearDown() override { DeleteCharacters(); }

    // Runs the scene step and, unless paused, the move phase; returns the step's result.
    static int RunFrame(int frame, bool paused = false) {
        // Set before the step so that sounds recorded during it carry this frame's number.
        g_SoundFrame = frame;
        const int result = OpeningStep();
        if (!paused) MoveCharacters();
        return result;
    }
};

// One expected recorder entry. For StopSE the value is the channel: the voice is the sixth sound
// played, so the stop at frame 240 has 6, the jet's has 7 and the horn's has 1.
struct ExpectedSound {
    int frame;
    const char* call;
    const char* path;
    int value;
};

const char HORN[] = ".\\data\\sound\\horn.wav";
const char BLASTER[] = ".\\data\\sound\\blaster.wav";
const char VOICE[] = ".\\data\\sound\\voice.wav";
const char JET[] = ".\\data\\sound\\jet.wav";

// Channels come from the recorder in order: horn 1, then the blasters and loops as they start.
const ExpectedSound SCHEDULE[] = {
    {0, "PlaySE", HORN, 1},      {10, "PlaySE", BLASTER, 0},
    {14, "PlaySE", BLASTER, 0},  {20, "PlaySE", BLASTER, 0},
    {24, "PlaySE", BLASTER, 0},  {30, "PlaySE", VOICE, 1},
    {70, "PlaySE", JET, 1},      {80, "PlaySE", BLASTER, 0},
    {86, "PlaySE", BLASTER, 0},  {94, "PlaySE", BLASTER, 0},
    {180, "PlaySE", BLASTER, 0}, {182, "PlaySE", BLASTER, 0},
    {194, "PlaySE", BLASTER, 0}, {199, "PlaySE", BLASTER, 0},
    {240, "StopSE", "", 6},      {330, "PlaySE", BLASTER, 0},
    {336, "PlaySE", BLASTER, 0}, {344, "PlaySE", BLASTER, 0},
    {450, "PlaySE", BLASTER, 0}, {456, "PlaySE", BLASTER, 0},
    {462, "PlaySE", BLASTER, 0}, {510, "PlaySE", ".\\data\\sound\\kasoku.wav", 0},
    {520, "StopSE", "", 7},      {532, "PlaySE", BLASTER, 0},
    {536, "PlaySE", BLASTER, 0}, {540, "PlaySE", BLASTER, 0},
    {545, "PlaySE", BLASTER, 0}, {588, "PlaySE", ".\\data\\sound\\close.wav", 0},
    {874, "StopSE", "", 1},      {910, "PlaySE", ".\\data\\sound\\syakin.wav", 0},
};

TEST_F(OpeningTest, PlaysItsSoundScheduleAndLasts1128Frames) {
    // Frames 0 to 1126 return 1 and the 1128th call returns 0.
    for (int frame = 0; frame < 1127; ++frame) ASSERT_EQ(RunFrame(frame), 1) << "frame " << frame;
    EXPECT_EQ(CountCharacters(), 0) << "the film object ends itself at age 1126";
    EXPECT_EQ(RunFrame(1127), 0);
    // The final step puts the counter back to 0, ready for another showing.
    EXPECT_EQ(g_OpeningFrame, 0);

    const std::vector<SoundCall>& calls = RecordedSounds();
    // Has to stop the test on a mismatch, because the loop below indexes SCHEDULE by the number of
    // recorded calls.
    ASSERT_EQ(calls.size(), std::size(SCHEDULE));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].frame, SCHEDULE[i].frame) << "call " << i;
        EXPECT_EQ(calls[i].call, SCHEDULE[i].call) << "call " << i;
        EXPECT_EQ(calls[i].path, SCHEDULE[i].path) << "call " << i;
        EXPECT_EQ(calls[i].value, SCHEDULE[i].value) << "call " << i;
    }
}

// The horn, which sounds at once, is read with the film; every other effect is read in a frame of
// its own after it and before it first sounds, so that no frame reads them all.
TEST_F(OpeningTest, EveryEffectIsLoadedBeforeItFirstSoundsOneAFrame) {
    for (int frame = 0; frame < 1128; ++frame) RunFrame(frame);
    std::map<std::string, int> loadedAt;
    std::map<int, int> loadsIn;
    for (const SoundCall& load : LoadedSounds()) {
        loadedAt.emplace(load.path, load.frame);
        ++loadsIn[load.frame];
    }
    for (const SoundCall& call : RecordedSounds()) {
        if (call.call != "PlaySE") continue;
        ASSERT_EQ(loadedAt.count(call.path), 1u) << call.path;
        EXPECT_LE(loadedAt[call.path], call.frame) << call.path;
    }
    EXPECT_EQ(loadedAt.at(HORN), 0);
    for (const auto& frameLoads : loadsIn) EXPECT_EQ(frameLoads.second, 1) << "frame " << frameLoads.first;
}

TEST_F(OpeningTest, LoopsThatFoundNoChannelAreStoppedAsChannelMinusOne) {
    g_SoundNextChannel = -1;
    for (int frame = 0; frame < 1128; ++frame) RunFrame(frame);
    int stops = 0;
    for (const SoundCall& call : RecordedSounds()) {
        if (call.call != "StopSE") continue;
        EXPECT_EQ(call.value, -1);
        ++stops;
    }
    // The three are the voice, the jet and the horn, which are stopped even when no channel was
    // found.
    EXPECT_EQ(stops, 3);
}

// The step counts frames whether or not the game is paused; the film object only moves when it
// is not, so it outlives the scene and finishes over the title.
TEST_F(OpeningTest, PauseDoesNotLengthenTheScene) {
    // Frames 100 to 199 are paused, so the object has had 1027 moves when this loop ends.
    for (int frame = 0; frame < 1127; ++frame) ASSERT_EQ(RunFrame(frame, frame >= 100 && frame < 200), 1);
    EXPECT_EQ(RunFrame(1127), 0);
    ASSERT_EQ(CountCharacters(), 1);
    // Frame 1127 added one move and these 99 bring the total to 1127, the same number as in an
    // unpaused run.
    for (int frame = 1128; frame < 1227; ++frame) MoveCharacters();
    EXPECT_EQ(CountCharacters(), 0);
}

}  // namespace
