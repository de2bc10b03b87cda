#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameplayWorld.h"
#include "PlatformConfig.h"
#include "SoundRecorder.h"
#include "TestScreen.h"
#include "TestTempPath.h"
#include "framework/CCharacterManager.h"
#include "framework/GameSwitches.h"
#include "framework/TraceFields.h"
#include "gameplay/CBoss.h"
#include "gameplay/CEnemy.h"
#include "gameplay/CPlayer.h"
#include "gameplay/CStraightBullet.h"
#include "gameplay/EnemyFactory.h"
#include "graphics/CBreakModel.h"
#include "graphics/CFadeOut.h"
#include "scenes/CGame.h"
#include "scenes/CStage1.h"
#include "scenes/CStage2.h"

namespace {

class StageTest : public GameplayWorld {
  protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        g_HitCheck = 0;  // the timelines run without anyone being hit
    }
    void TearDown() override {
        g_HitCheck = 1;
        GameplayWorld::TearDown();
        for (EnemyModelSlot* slot : m_filled) slot->inUse = 0;
        m_filled.clear();
    }
    template <class Stage>
    static Stage* StageAt(int age) {
        Stage* stage = new Stage;
        stage->m_age = age;
        return stage;
    }
    static bool HasBoss() {
        for (CEnemy* e : g_EnemyList) {
            if (dynamic_cast<CBoss*>(e)) return true;
        }
        return false;
    }
    static int CountFades() {
        int fades = 0;
        for (CCharacter* character : CCharacterManager::CharacterList)
            fades += dynamic_cast<CFadeOut*>(character) != nullptr;
        return fades;
    }
    // Hit checks on and a still bullet on the hit point of a player in play with its last life.
    static void LoseLastLife(CStage* stage) {
        g_HitCheck = 1;
        CPlayer* p = stage->m_player;
        p->m_state = PLAYER_PLAY;
        p->m_lives = 1;
        new CStraightBullet(p->m_x, p->m_y + 0.5f, p->m_z, 0, 0);
    }
    // Marks every model slot in use, as ten live enemies would.
    void FillSlots() {
        while (EnemyModelSlot* slot = g_Game.FindFreeEnemySlot()) {
            slot->inUse = 1;
            m_filled.push_back(slot);
        }
    }

    std::vector<EnemyModelSlot*> m_filled;
};

struct SpawnCase {
    int age;
    size_t enemies;
};

TEST_F(StageTest, Stage1TimelineSpawnsItsWavesAtTheirAges) {
    const SpawnCase cases[] = {
        {449, 0},  {450, 3},  {600, 2},  {700, 2},  {800, 1},  {855, 0},  {856, 1},
        {1800, 0}, {2000, 2}, {2250, 1}, {2500, 4}, {2600, 1}, {3000, 1}, {4100, 8},
        {4504, 1}, {5200, 5}, {5860, 2}, {8360, 1}, {8900, 8}, {9999, 0},
    };
    for (const SpawnCase& c : cases) {
        StageAt<CStage1>(c.age);
        RunFrames(1);
        EXPECT_EQ(g_EnemyList.size(), c.enemies) << "age " << c.age;
        TearDown();
        SetUp();
    }
}

TEST_F(StageTest, Stage1FirstWaveTakesItsPlaces) {
    StageAt<CStage1>(450);
    RunFrames(1);
    ASSERT_EQ(g_EnemyList.size(), 3u);
    EXPECT_EQ(g_EnemyList[0]->m_x, -2.0f);
    EXPECT_EQ(g_EnemyList[1]->m_x, 0.0f);
    EXPECT_EQ(g_EnemyList[2]->m_x, 2.0f);
}

TEST_F(StageTest, Stage1BossEntersAtTenThousandOnlyWithAFreeSlot) {
    CStage1* stage = StageAt<CStage1>(10000);
    RunFrames(1);
    EXPECT_EQ(stage->GetState(), STAGE_BOSS);
    EXPECT_TRUE(HasBoss());
    TearDown();
    SetUp();
    FillSlots();
    stage = StageAt<CStage1>(10000);
    RunFrames(1);
    EXPECT_EQ(stage->GetState(), STAGE_BOSS);
    EXPECT_FALSE(HasBoss());
}

TEST_F(StageTest, Stage1NoSpawnsAfterTheGameIsLost) {
    CStage1* stage = StageAt<CStage1>(2040);
    stage->SetState(STAGE_GAMEOVER);
    stage->m_gameOverAge = 2000;
    RunFrames(20);
    EXPECT_TRUE(g_EnemyList.empty());
}

TEST_F(StageTest, Stage1PlayerFliesInAndGetsControlAt400) {
    CStage1* stage = StageAt<CStage1>(0);
    RunFrames(351);
    EXPECT_EQ(stage->m_player->m_y, 1000.0f);
    RunFrames(40);  // age 390
    EXPECT_NEAR(stage->m_player->m_y, 2.0f, 1e-5);
    RunFrames(9);
    EXPECT_EQ(stage->m_player->m_state, PLAYER_INTRO);
    RunFrames(1);  // age 400
    EXPECT_EQ(stage->m_player->m_state, PLAYER_PLAY);
    RunFrames(20);  // age 420
    EXPECT_NEAR(stage->m_player->m_y, 0.0f, 1e-4);
}

// Once the player has control, stage 1's scenery plays the same 200 frames over and over, and it
// goes on doing so while the boss is fought: the departure waits for the fight to be over.
TEST_F(StageTest, Stage1SceneryLoopsUntilTheBossFightIsOver) {
    CStage1* stage = StageAt<CStage1>(399);  // control comes in the next frame
    const auto scenery = [stage] {
        g_DirectX8.BeginRender();
        stage->Render();
        g_DirectX8.EndRender();
        return ReadPresentedScreen();
    };
    RunFrames(1100);
    const TestPicture before = scenery();
    RunFrames(200);
    const TestPicture after = scenery();
    ASSERT_GT(before.LitPixels(0, 0, 640, 480), 0);
    EXPECT_TRUE(before.rgb == after.rgb) << "the loop is 200 frames long";

    stage->m_age = 10001;  // past the last entry of the timeline
    stage->SetState(STAGE_BOSS);
    CreateBoss(stage->m_player, nullptr);
    RunFrames(1200);
    EXPECT_EQ(stage->GetState(), STAGE_BOSS);
    EXPECT_EQ(CountFades(), 0);
}

TEST_F(StageTest, Stage1DepartsOnceTheBossFightHasNoEnemiesAndClears) {
    CStage1* stage = StageAt<CStage1>(10001);  // past the last entry of the timeline
    stage->SetState(STAGE_BOSS);
    RunFrames(1000);
    EXPECT_EQ(stage->GetState(), STAGE_BOSS);
    RunFrames(100);
    EXPECT_EQ(stage->GetState(), STAGE_CLEAR);
}

// The departure's fade and clear belong to a stage still in play: a game over begun in the
// departure shows its caption over the departure's last picture and ends the game.
TEST_F(StageTest, Stage1GameOverInTheDepartureEndsAsAGameOver) {
    CStage1* stage = StageAt<CStage1>(10001);
    stage->SetState(STAGE_BOSS);
    LoseLastLife(stage);
    RunFrames(1);
    ASSERT_EQ(stage->GetState(), STAGE_GAMEOVER);
    const int lostAt = stage->m_gameOverAge;
    while (stage->GetState() == STAGE_GAMEOVER && stage->m_age - lostAt < 2000) {
        const int d = stage->m_age - lostAt;
        if (d < 1200) {
            ASSERT_EQ(CountFades(), 0) << "only the game over fades out; " << d << " frames after the loss";
        }
        RunFrames(1);
    }
    EXPECT_EQ(stage->GetState(), STAGE_GAMEOVER_END);
    EXPECT_EQ(stage->m_age - lostAt, 1327) << "1326 moves after the one that lost the life";
    EXPECT_EQ(stage->GetPlayerLives(), 0);
}

TEST_F(StageTest, Stage2TimelineSpawnsItsWavesAtTheirAges) {
    const SpawnCase cases[] = {
        {80, 5},   {200, 1},  {700, 5},  {960, 2},  {2104, 1}, {3000, 1}, {4400, 4},
        {7008, 1}, {8000, 3}, {8740, 2}, {9200, 1}, {9208, 1}, {9800, 0}, {11200, 1},
    };
    for (const SpawnCase& c : cases) {
        CStage2* stage = StageAt<CStage2>(c.age);
        if (c.age > 10500) stage->SetState(STAGE_BOSS);
        RunFrames(1);
        EXPECT_EQ(g_EnemyList.size(), c.enemies) << "age " << c.age;
        TearDown();
        SetUp();
    }
}

TEST_F(StageTest, Stage2BossNeedsNoFreeSlot) {
    FillSlots();
    CStage2* stage = StageAt<CStage2>(11200);
    stage->SetState(STAGE_BOSS);
    RunFrames(1);
    EXPECT_TRUE(HasBoss());
}

TEST_F(StageTest, Stage2EntranceFilmHoldsThePlayerAndRestoresItsWholeNumberY) {
    const struct {
        float y;
        float restored;
    } cases[] = {{1.7f, 1.0f}, {-0.5f, 0.0f}};
    for (const auto& c : cases) {
        CStage2* stage = StageAt<CStage2>(10500);
        stage->m_player->m_y = c.y;
        RunFrames(1);
        EXPECT_EQ(stage->GetState(), STAGE_BOSSDEMO);
        RunFrames(10);
        EXPECT_NEAR(stage->m_player->m_y, 2.0f, 1e-4);
        RunFrames(590);  // age 11100
        EXPECT_EQ(stage->GetState(), STAGE_BOSS);
        EXPECT_NEAR(stage->m_player->m_y, c.restored, 1e-4) << "from " << c.y;
        TearDown();
        SetUp();
    }
}

// Stage 2's ground far below moves against the craft: with the craft two units further right,
// the drawn ground stands further left on the screen.
TEST_F(StageTest, Stage2GroundShiftsAgainstTheCraftForParallax) {
    CStage2* stage = StageAt<CStage2>(600);
    const auto groundAt = [stage](float x) {
        stage->m_player->m_x = x;
        stage->Move();  // places the ground (and scrolls it by a tenth of a unit)
        g_DirectX8.BeginRender();
        stage->Render();
        g_DirectX8.EndRender();
        return ReadPresentedScreen();
    };
    const TestPicture left = groundAt(-1);
    const TestPicture right = groundAt(1);
    // The sideways shift that best lines the two pictures up, over the middle of the screen.
    int bestShift = 0;
    double bestDifference = 1e30;
    for (int shift = -30; shift <= 30; ++shift) {
        double difference = 0;
        for (int y = 120; y < 360; y += 2)
            for (int x = 160; x < 480; ++x)
                difference += std::abs(left.Brightness(x, y) - right.Brightness(x + shift, y));
        if (difference < bestDifference) {
            bestDifference = difference;
            bestShift = shift;
        }
    }
    EXPECT_LE(bestShift, -3) << "the ground moved " << bestShift << " pixels; it should move left";
    EXPECT_GE(bestShift, -15) << bestShift;
}

// Stage 2's ground far below scrolls toward the player: down the screen.
TEST_F(StageTest, Stage2GroundScrollsTowardThePlayer) {
    CStage2* stage = StageAt<CStage2>(600);
    const auto groundAfter = [stage](int frames) {
        for (int i = 0; i < frames; ++i) stage->Move();
        g_DirectX8.BeginRender();
        stage->Render();
        g_DirectX8.EndRender();
        return ReadPresentedScreen();
    };
    const TestPicture first = groundAfter(1);
    const TestPicture later = groundAfter(20);
    int bestShift = 0;
    double bestDifference = 1e30;
    for (int shift = -30; shift <= 30; ++shift) {
        double difference = 0;
        for (int y = 120; y < 360; ++y)
            for (int x = 160; x < 480; x += 2)
                difference += std::abs(first.Brightness(x, y) - later.Brightness(x, y + shift));
        if (difference < bestDifference) {
            bestDifference = difference;
            bestShift = shift;
        }
    }
    EXPECT_GE(bestShift, 3) << "the ground moved " << bestShift << " pixels; it should move down";
}

TEST_F(StageTest, Stage2GameOverIsNotInterruptedByTheEntranceFilm) {
    CStage2* stage = StageAt<CStage2>(10490);
    stage->SetState(STAGE_GAMEOVER);
    stage->m_gameOverAge = 10400;
    RunFrames(700);
    EXPECT_EQ(stage->GetState(), STAGE_GAMEOVER);
    RunFrames(700);
    EXPECT_EQ(stage->GetState(), STAGE_GAMEOVER_END);
}

TEST_F(StageTest, Stage2ClearsAfter626FramesOfBossFightWithoutEnemies) {
    CStage2* stage = StageAt<CStage2>(11300);
    stage->SetState(STAGE_BOSS);
    RunFrames(625);
    EXPECT_EQ(stage->GetState(), STAGE_BOSS);
    RunFrames(1);
    EXPECT_EQ(stage->GetState(), STAGE_CLEAR);
}

// A game over that starts while the clear count stands at the fade's value stops the count there;
// the fade is made once, and the game over, not the clear, ends the stage.
TEST_F(StageTest, Stage2GameOverAtTheClearFadeFadesOnceAndEndsTheGame) {
    CStage2* stage = StageAt<CStage2>(11300);
    stage->SetState(STAGE_BOSS);
    RunFrames(500);
    ASSERT_EQ(CountFades(), 1);
    LoseLastLife(stage);
    RunFrames(1);
    ASSERT_EQ(stage->GetState(), STAGE_GAMEOVER);
    RunFrames(100);
    EXPECT_EQ(CountFades(), 1);
    RunFrames(1226);  // 1326 moves after the loss
    EXPECT_EQ(stage->GetState(), STAGE_GAMEOVER_END);
}

// Game data whose boss model is missing or a kilobyte of noise; the boss's broken model is there.
class BadBossData {
  public:
    explicit BadBossData(bool damaged) : m_root(TestTempPath("stage_bad_boss")) {
        namespace fs = std::filesystem;
        const fs::path xfile = m_root / "data" / "xfile";
        fs::create_directories(xfile);
        fs::copy_file(fs::path(ZD_SOURCE_DIR) / "data/xfile/bossBomb.x", xfile / "bossBomb.x",
                      fs::copy_options::overwrite_existing);
        fs::remove(xfile / "bosspapa.x");
        if (damaged) {
            std::ofstream noise(xfile / "bosspapa.x", std::ios::binary);
            for (int i = 0; i < 1024; ++i) noise.put(static_cast<char>((i * 97 + 13) & 0xff));
        }
    }
    ~BadBossData() { std::filesystem::remove_all(m_root); }
    // Runs f with the game's files read from this data.
    template <class F>
    void Use(F f) const {
        const std::string oldRoot = GetPlatformConfig().dataRoot;
        GetPlatformConfig().dataRoot = m_root.string();
        f();
        GetPlatformConfig().dataRoot = oldRoot;
    }

  private:
    std::filesystem::path m_root;
};

// A boss whose model cannot load has no hit spheres, so its stage could never end: it is fought
// as one sphere round its place instead, and its destruction ends the stage as ever. The stages
// read the boss's models when they are built, so that is when the file is bad.
// The boss breaking apart brings the stage-clear music, repeated until the stage ends.
TEST_F(StageTest, ABossDestroyedPlaysTheClearMusic) {
    CEnemy* boss = CreateBoss(MakePlayer(0, 0), nullptr);
    RunFrames(100);
    ResetSoundRecorder();
    boss->Destroy();
    RunFrames(1);
    bool clear = false;
    for (const SoundCall& c : RecordedSounds())
        clear |= c.call == "PlayBGM" && c.path == ".\\data\\sound\\clear.mid" && c.value == 1;
    EXPECT_TRUE(clear);
}

TEST_F(StageTest, ABossWhoseModelCannotLoadIsFoughtAsASphereRoundItsPlace) {
    for (bool damaged : {false, true}) {
        const BadBossData data(damaged);
        CStage1* stage1 = nullptr;
        data.Use([&] { stage1 = StageAt<CStage1>(10001); });  // past the timeline's own boss
        stage1->SpawnEnemy(0, 0, 0, CStage1::BOSS_KIND);
        RunFrames(61);  // the boss's entry
        ASSERT_EQ(g_EnemyList.size(), 1u) << (damaged ? "damaged" : "missing");
        CEnemy* boss = g_EnemyList[0];
        EXPECT_TRUE(boss->IsHitAt(0.5f, boss->m_y + 0.5f, 0, 0.2f));
        EXPECT_FALSE(boss->IsHitAt(1.5f, boss->m_y, 0, 0.2f));
        TearDown();
        SetUp();
    }
}

// Stage 2 clears once the boss that could not load is destroyed and has broken apart.
TEST_F(StageTest, Stage2ClearsWhenItsBossThatCannotLoadIsDestroyed) {
    const BadBossData data(false);
    CStage2* stage = nullptr;
    data.Use([&] { stage = StageAt<CStage2>(11300); });  // past the timeline's own boss
    stage->SetState(STAGE_BOSS);
    stage->SpawnEnemy(0, 0, 0, CStage2::BOSS_KIND);
    RunFrames(100);
    ASSERT_TRUE(HasBoss());
    g_EnemyList[0]->Destroy();
    int frames = 0;
    while (stage->GetState() == STAGE_BOSS && frames < 2000) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(stage->GetState(), STAGE_CLEAR) << frames;
}

// An ordinary enemy whose pooled model could not load is not made, and its slot stays free.
TEST_F(StageTest, AnEnemyWhoseModelCannotLoadIsNotMade) {
    const BadBossData data(false);
    EnemyModelSlot slot{std::make_unique<CBreakModel>(), 0};
    data.Use([&] { slot.model->Create(".\\data\\xfile\\enemy.x", ".\\data\\xfile\\enemy_bomb.x"); });
    for (int kind = 0; kind < ENEMY_KIND_COUNT; ++kind) {
        EXPECT_EQ(CreateOrdinaryEnemy(kind, &slot, 0, 8, 0, nullptr), nullptr) << "kind " << kind;
    }
    EXPECT_EQ(slot.inUse, 0);
    EXPECT_TRUE(g_EnemyList.empty());
}

TEST_F(StageTest, TraceShowsStockListsAndPlayer) {
    CStage1* stage = StageAt<CStage1>(450);
    RunFrames(1);
    g_MissileStock = 4;
    TraceFields fields;
    stage->FillTrace(fields);
    EXPECT_EQ(fields.stock, 4);
    EXPECT_EQ(fields.enemies, 3);
    EXPECT_EQ(fields.bullets, 0);
    EXPECT_EQ(fields.player, PLAYER_INTRO);
    EXPECT_EQ(fields.px, stage->m_player->m_x);
    EXPECT_EQ(fields.py, stage->m_player->m_y);
}

}  // namespace
