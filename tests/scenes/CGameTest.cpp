#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlatformConfig.h"
#include "SceneTestSupport.h"
#include "SoundRecorder.h"
#include "TestTempPath.h"
#include "framework/CCharacter.h"
#include "framework/CCharacterManager.h"
#include "framework/TraceFields.h"
#include "gameplay/CPlayer.h"
#include "gameplay/CStraightBullet.h"
#include "graphics/CFadeOut.h"
#include "scenes/CGame.h"
#include "scenes/CLivesPanel.h"
#include "scenes/CScorePanel.h"
#include "scenes/CStage1.h"
#include "scenes/CStage2.h"
#include "scenes/CStage3.h"

namespace {

class GameTest : public ::testing::Test {
  protected:
    // Each test starts with no high score, whatever ran before it in this binary.
    void SetUp() override {
        StartSceneDevice();
        ResetSoundRecorder();
        CGame::SetHighScore(0);
    }
    // Ends any game still running, as a game over does, so each test starts from stage 1.
    void TearDown() override {
        g_Game.Cleanup();
        DeleteCharacters();
        if (Trace().stage != 0) {
            g_Game.Step();
            RunningStage()->SetState(STAGE_GAMEOVER_END);
            g_Game.Step();
        }
    }

    static TraceFields Trace() {
        TraceFields fields;
        g_Game.FillTrace(fields);
        return fields;
    }

    static CStage* RunningStage() {
        for (CCharacter* character : CCharacterManager::CharacterList)
            if (CStage* stage = dynamic_cast<CStage*>(character))
                if (!stage->IsDead()) return stage;
        return nullptr;
    }

    template <class T>
    static int Count() {
        int count = 0;
        for (CCharacter* character : CCharacterManager::CharacterList)
            count += dynamic_cast<T*>(character) != nullptr;
        return count;
    }

    // Ends the running stage with the state and lets the controller see it.
    static int EndStageWith(int state) {
        RunningStage()->SetState(state);
        return g_Game.Step();
    }
};

TEST_F(GameTest, RunsTheStagesInOrderAndEndsAfterTheClosingScene) {
    ASSERT_EQ(g_Game.Step(), 1);
    EXPECT_EQ(Trace().stage, 1);
    ASSERT_NE(dynamic_cast<CStage1*>(RunningStage()), nullptr);
    EXPECT_EQ(RunningStage()->m_priority, 100);
    EXPECT_NE(CGame::GetCommonTexture(), nullptr);
    EXPECT_EQ(Count<CScorePanel>(), 1);
    EXPECT_EQ(Count<CLivesPanel>(), 1);

    // The frame that ends a stage deletes everything; the next one starts the next stage.
    EXPECT_EQ(EndStageWith(STAGE_CLEAR), 1);
    EXPECT_EQ(CountCharacters(), 0);
    EXPECT_EQ(CGame::GetCommonTexture(), nullptr);
    ASSERT_EQ(g_Game.Step(), 1);
    EXPECT_EQ(Trace().stage, 2);
    ASSERT_NE(dynamic_cast<CStage2*>(RunningStage()), nullptr);
    EXPECT_EQ(Count<CScorePanel>(), 1);

    EXPECT_EQ(EndStageWith(STAGE_CLEAR), 1);
    ASSERT_EQ(g_Game.Step(), 1);
    EXPECT_EQ(Trace().stage, 3);
    ASSERT_NE(dynamic_cast<CStage3*>(RunningStage()), nullptr);
    EXPECT_EQ(Count<CScorePanel>(), 0) << "the closing scene has no display";
    EXPECT_EQ(Count<CLivesPanel>(), 0);

    EXPECT_EQ(EndStageWith(STAGE_CLEAR), 0);
    EXPECT_EQ(Trace().stage, 0);
    EXPECT_EQ(g_Lives, START_LIVES);
    EXPECT_EQ(CGame::GetScore(), 0);
}

TEST_F(GameTest, GameOverResetsScoreAndLivesButKeepsTheHighScore) {
    ASSERT_EQ(g_Game.Step(), 1);
    EXPECT_EQ(EndStageWith(STAGE_CLEAR), 1);
    ASSERT_EQ(g_Game.Step(), 1);
    CGame::SetScore(1500);
    g_Lives = 1;
    ASSERT_EQ(g_Game.Step(), 1);
    EXPECT_EQ(CGame::GetHighScore(), 1500);

    EXPECT_EQ(EndStageWith(STAGE_GAMEOVER_END), 0);
    EXPECT_EQ(CGame::GetScore(), 0);
    EXPECT_EQ(g_Lives, START_LIVES);
    EXPECT_EQ(CGame::GetHighScore(), 1500);

    ASSERT_EQ(g_Game.Step(), 1);
    EXPECT_EQ(Trace().stage, 1) << "the next game starts again at stage 1";
    EXPECT_EQ(Trace().hi, 1500);
}

// The last life lost in stage 1's departure (the boss and every other enemy gone, a stray
// bullet left) ends the game at the title; stage 2 never starts without lives.
TEST_F(GameTest, LastLifeLostInStage1sDepartureEndsAtTheTitle) {
    ASSERT_EQ(g_Game.Step(), 1);
    CStage* stage = RunningStage();
    stage->m_age = 10001;  // past the boss's entry; no enemy is left
    stage->SetState(STAGE_BOSS);
    CPlayer* player = stage->m_player;
    player->m_state = PLAYER_PLAY;
    player->m_lives = 1;
    new CStraightBullet(player->m_x, player->m_y + 0.5f, player->m_z, 0, 0);
    MoveCharacters();
    int frames = 1;
    for (; frames < 3000; ++frames) {
        if (!g_Game.Step()) break;
        ASSERT_NE(Trace().stage, 2) << "stage 2 started " << frames << " frames after the last life was lost";
        MoveCharacters();
    }
    EXPECT_EQ(frames, 1 + 1326) << "the frame of the loss and 1326 more: the whole game-over sequence";
    EXPECT_EQ(Trace().stage, 0);
    EXPECT_EQ(g_Lives, START_LIVES);
}

// Score and high score as the game holds them at the end of a frame: a new best shows in both
// at once, and the score going back to 0 leaves the high score.
TEST_F(GameTest, ANewBestRaisesTheHighScoreInTheSameFrame) {
    ASSERT_EQ(g_Game.Step(), 1);
    CGame::SetScore(2500);
    EXPECT_EQ(Trace().score, 2500);
    EXPECT_EQ(Trace().hi, 2500);
    CGame::SetScore(0);
    EXPECT_EQ(Trace().hi, 2500);
}

TEST_F(GameTest, TheClosingSceneEndsByItselfAfter1125Frames) {
    for (int stage = 1; stage <= 2; ++stage) {
        ASSERT_EQ(g_Game.Step(), 1);
        ASSERT_EQ(EndStageWith(STAGE_CLEAR), 1);
    }
    ResetSoundRecorder();
    ASSERT_EQ(g_Game.Step(), 1);
    ASSERT_EQ(Trace().stage, 3);
    ASSERT_FALSE(RecordedSounds().empty());
    EXPECT_EQ(RecordedSounds().front().path, ".\\data\\sound\\stage3.mid");
    MoveCharacters();
    int frames = 1;
    while (frames < 2000) {
        ++frames;
        if (!g_Game.Step()) break;
        MoveCharacters();
        if (frames == 1100) {
            int fades = 0;
            for (CCharacter* c : CCharacterManager::CharacterList)
                fades += dynamic_cast<CFadeOut*>(c) != nullptr;
            EXPECT_EQ(fades, 1) << "the picture fades out before the scene ends";
        }
        if (frames == 500) {
            // Faded in by now: the picture covers the screen, stretched to its full width.
            DrawCharacters();
            const TestPicture screen = ReadScreen();
            int lit = 0;
            for (int x = 0; x < 640; x += 8)
                lit += screen.Green(x, 240) + screen.Red(x, 240) + screen.Blue(x, 240) > 60;
            EXPECT_GT(lit, 60) << "of 80 samples across the middle";
        }
    }
    EXPECT_EQ(frames, 1127) << "the frame that starts it, 1125 more moves, and the frame that ends it";
}

TEST_F(GameTest, ShowsTheLoadingPictureBeforeTheStageLoads) {
    ASSERT_EQ(g_Game.Step(), 1);
    const TestPicture screen = ReadScreen();
    ASSERT_EQ(screen.width, 640);
    int lit = 0;
    for (int y = 420; y < 480; ++y)
        for (int x = 340; x < 640; ++x) lit += screen.Green(x, y) > 40;
    EXPECT_GT(lit, 100);
    EXPECT_EQ(screen.Green(100, 100), 0);
}

// Without the loading picture and the common texture the stage still starts, each failure
// shown once, naming its file.
TEST_F(GameTest, AMissingLoadingPictureAndCommonTextureAreReportedOnceAndTheStageStarts) {
    namespace fs = std::filesystem;
    const fs::path root = TestTempPath("scenes_game");
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(ZD_SOURCE_DIR) / "data", root / "data", fs::copy_options::recursive);
    fs::remove(root / "data/graphics/loading.bmp");
    fs::remove(root / "data/graphics/st1common.tga");
    const std::string oldRoot = GetPlatformConfig().dataRoot;
    GetPlatformConfig().dataRoot = root.string();
    testing::internal::CaptureStderr();
    const int first = g_Game.Step();
    const int second = g_Game.Step();
    const std::string errors = testing::internal::GetCapturedStderr();
    GetPlatformConfig().dataRoot = oldRoot;
    fs::remove_all(root);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(errors,
              "Error: FAILED CD3DSprite::Create D3DXCreateTextureFromFile[.\\data\\graphics\\loading.bmp]\n"
              "Error: FAILED CGame::SetCommonTexture "
              "D3DXCreateTextureFromFile[.\\data\\graphics\\st1common.tga]\n");
    EXPECT_EQ(Trace().stage, 1);
    EXPECT_NE(dynamic_cast<CStage1*>(RunningStage()), nullptr);
    EXPECT_EQ(Count<CLivesPanel>(), 1);
    // A clear stand-in takes the atlas's place, so what is drawn from it shows nothing.
    ASSERT_NE(CGame::GetCommonTexture(), nullptr);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(CGame::GetCommonTexture()->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 1u);
}

TEST_F(GameTest, CleanupReleasesTheTextureAndEndsTheStage) {
    ASSERT_EQ(g_Game.Step(), 1);
    CStage* stage = RunningStage();
    g_Game.Cleanup();
    EXPECT_EQ(CGame::GetCommonTexture(), nullptr);
    EXPECT_TRUE(stage->IsDead());
}

TEST(EnemySlotTest, FindsTheLowestFreeSlot) {
    CGame game;
    EnemyModelSlot* slots[ENEMY_SLOT_COUNT];
    for (EnemyModelSlot*& slot : slots) {
        slot = game.FindFreeEnemySlot();
        ASSERT_NE(slot, nullptr);
        slot->inUse = 1;
    }
    EXPECT_EQ(game.FindFreeEnemySlot(), nullptr);
    slots[7]->inUse = 0;
    slots[3]->inUse = 0;
    EXPECT_EQ(game.FindFreeEnemySlot(), slots[3]);
}

}  // namespace
