#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "SceneTestSupport.h"
#include "SoundRecorder.h"
#include "scenes/CTitle.h"

namespace {

const char START[] = ".\\data\\sound\\start.wav";
const char THUNDER[] = ".\\data\\sound\\thunder.wav";

class TitleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartSceneDevice();
        ResetSoundRecorder();
    }
    void TearDown() override {
        SetStartButton(false);
        // Leave the title through its own end so the next test starts a fresh visit.
        DeleteCharacters();
        while (TitleStep() != 0) DeleteCharacters();
    }

    // One frame: input, scene step, move phase. Frames are counted from the scene's first.
    int RunFrame(bool startHeld) {
        SetStartButton(startHeld);
        g_SoundFrame = ++m_frame;
        const int result = TitleStep();
        MoveCharacters();
        return result;
    }

    int Count(const char* path) const {
        int count = 0;
        for (const SoundCall& call : RecordedSounds()) count += call.path == path;
        return count;
    }

    int m_frame = 0;
};

// Frame f of the scene is title frame f: the object is made and first moved in frame 1.
struct StartCase {
    int holdFrom;    // first frame with the button held
    int acceptedAt;  // title frame on which start is accepted
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << "held from frame " << c.holdFrom; }

class TitleStartTest : public TitleTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TitleStartTest, AcceptsHeldStartFromFrame33AndLeavesOneFrameAfterTheFadeOut) {
    const StartCase c = GetParam();
    int frame = 0;
    while (frame < c.acceptedAt - 1) {
        ++frame;
        ASSERT_EQ(RunFrame(frame >= c.holdFrom), 1);
        ASSERT_EQ(g_TitleState, TITLE_WAITING) << "frame " << frame;
    }
    ++frame;
    ASSERT_EQ(RunFrame(frame >= c.holdFrom), 1);
    EXPECT_EQ(g_TitleState, TITLE_STARTING);
    EXPECT_EQ(g_TitleFrame, c.acceptedAt);

    // 85 more moves fade the picture out; the last one ends the object.
    for (int k = 1; k <= TITLE_FADE_OUT_FRAMES; ++k) {
        ASSERT_EQ(RunFrame(true), 1) << "fade frame " << k;
        if (k < TITLE_FADE_OUT_FRAMES) {
            ASSERT_EQ(g_TitleState, TITLE_STARTING);
        }
    }
    EXPECT_EQ(g_TitleState, TITLE_DONE);
    EXPECT_EQ(CountCharacters(), 0);
    EXPECT_EQ(RunFrame(true), 0);
    EXPECT_EQ(g_TitleFrame, 0);
    EXPECT_EQ(g_TitleStartCount, 0);
    EXPECT_EQ(Count(START), 1);
}

INSTANTIATE_TEST_SUITE_P(Holds, TitleStartTest,
                         ::testing::Values(StartCase{1, 33},   // held since the opening
                                           StartCase{32, 33},  // pressed just before it counts
                                           StartCase{33, 33},  // the earliest frame
                                           StartCase{200, 200}),
                         [](const ::testing::TestParamInfo<StartCase>& param) {
                             return "HeldFrom" + std::to_string(param.param.holdFrom);
                         });

TEST_F(TitleTest, SecondPressWhileFadingChangesNothing) {
    for (int frame = 1; frame < 40; ++frame) RunFrame(false);
    RunFrame(true);
    ASSERT_EQ(g_TitleState, TITLE_STARTING);
    for (int k = 0; k < 10; ++k) RunFrame(false);
    RunFrame(true);
    EXPECT_EQ(g_TitleStartCount, 11);
    EXPECT_EQ(Count(START), 1);
}

TEST_F(TitleTest, WithoutStartThunderPlaysOnceAndTheTitleStays) {
    for (int frame = 1; frame <= 1500; ++frame) ASSERT_EQ(RunFrame(false), 1);
    EXPECT_EQ(Count(THUNDER), 1);
    for (const SoundCall& call : RecordedSounds()) {
        if (call.path == THUNDER) {
            EXPECT_EQ(call.frame, 370);
        }
    }
    ASSERT_FALSE(RecordedSounds().empty());
    EXPECT_EQ(RecordedSounds().front().call, "PlayBGM");
    EXPECT_EQ(RecordedSounds().front().path, ".\\data\\sound\\title.mid");
    EXPECT_EQ(RecordedSounds().front().value, 1);
}

TEST_F(TitleTest, ItsEffectsAreLoadedWhenItIsMade) {
    for (int frame = 1; frame <= 400; ++frame) RunFrame(false);
    RunFrame(true);
    ASSERT_EQ(Count(THUNDER), 1);
    ASSERT_EQ(Count(START), 1);
    EXPECT_EQ(EffectsNotLoadedAt(1), std::set<std::string>());
}

// Paused frames run the step but not the move phase: one title object, and time stands still.
TEST_F(TitleTest, PauseBeforeTheFirstMoveMakesOneObject) {
    for (int k = 0; k < 5; ++k) {
        SetStartButton(true);
        EXPECT_EQ(TitleStep(), 1);
    }
    EXPECT_EQ(CountCharacters(), 1);
    EXPECT_EQ(g_TitleFrame, 0);
    EXPECT_EQ(g_TitleState, TITLE_WAITING);
}

}  // namespace
