// One stage frame at its busiest: ten enemies, the boss, 200 bullets and six
// missiles in flight over the stage camera. The logic (the live-object list's
// move with the collision passes) and the drawing are timed apart.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "TestGameDevice.h"
#include "framework/CCharacterManager.h"
#include "framework/GameSwitches.h"
#include "gameplay/CBoss.h"
#include "gameplay/CEnemy.h"
#include "gameplay/CPlayer.h"
#include "gameplay/CStraightBullet.h"
#include "gameplay/EnemyFactory.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "scenes/CGame.h"
#include "scenes/CStage.h"

namespace {

const int SPINNER_KIND = 7;
const int STILL_AGE = 130;  // a spinner on the plane that has not started firing
const int BOSS_QUIET_AGE = 61;

// A stage that runs only the collision passes, so nothing new is spawned, over stage 1's looping scenery.
class BusyStage : public CStage {
  public:
    BusyStage() : m_scenery(std::make_unique<CD3DObject>()) {
        m_scenery->Create(".\\data\\xfile\\stage1_mini.x");
        m_scenery->SetTime(50.0f);
    }
    int Move() override {
        RunCollisionPasses();
        return 1;
    }
    int Render() override {
        m_scenery->Render();
        return 1;
    }

  private:
    std::unique_ptr<CD3DObject> m_scenery;
};

class BusyFrame {
  public:
    BusyFrame() {
        Start();
        g_HitCheck = 0;  // the player lives through the benchmark
        m_stage = new BusyStage;
        m_player = new CPlayer;
        m_player->m_state = PLAYER_PLAY;
        m_stage->m_player = m_player;
        for (int i = 0; i < ENEMY_SLOT_COUNT; i++) {
            CEnemy* e = CreateOrdinaryEnemy(SPINNER_KIND, g_Game.FindFreeEnemySlot(), -4.5f + i, 3.0f + i % 3,
                                            0, m_player);
            m_enemies.push_back(e);
        }
        m_enemies.push_back(new CBoss(m_player, nullptr));
        for (int i = 0; i < 200; i++)
            new CStraightBullet(-5.0f + (i % 20) * 0.5f, -1.0f + (i / 20) * 0.6f, 0, 0, 0);
    }
    ~BusyFrame() {
        CCharacterManager manager;
        manager.DeleteAll();
        g_HitCheck = 1;
    }

    // Puts everything back where a busy frame has it: enemies still, missiles spread out in flight.
    void Reset() {
        for (CEnemy* e : m_enemies) {
            e->m_age = e == m_enemies.back() ? BOSS_QUIET_AGE : STILL_AGE;
            e->m_hp = 1e9f;
        }
        for (int k = 0; k < PLAYER_MISSILES; k++) {
            PlayerMissile& m = m_player->m_missiles[k];
            m.active = 1;
            m.x = -3.0f + k;
            m.y = 1.0f + 0.5f * k;
            m.vx = m.vy = m.ax = m.ay = 0;
        }
    }
    void Move() { m_manager.MoveAll(); }
    void Draw() {
        g_DirectX8.BeginRender();
        m_manager.RenderAll();
        g_DirectX8.EndRender();
    }
    // The frame with nothing in it: the clear and the present alone.
    static void DrawBare() {
        g_DirectX8.BeginRender();
        g_DirectX8.EndRender();
    }

  private:
    static void Start() {
        static bool started = false;
        if (started) return;
        started = true;
        StartTestGameDevice();
        g_Game.LoadEnemyModels();
        CGame::SetCommonTexture(".\\data\\graphics\\st1common.tga");
        g_DirectX8.SetProjection(CAMERA_FOV_Y, 2.0f, 500.0f);
        CStage::SetPlayfieldView();
    }

    CCharacterManager m_manager;
    BusyStage* m_stage;
    CPlayer* m_player;
    std::vector<CEnemy*> m_enemies;
};

void BM_BusyStageLogic(benchmark::State& state) {
    BusyFrame frame;
    for (auto _ : state) {
        state.PauseTiming();
        frame.Reset();
        state.ResumeTiming();
        frame.Move();
        state.PauseTiming();
        frame.Draw();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BusyStageLogic)->Unit(benchmark::kMicrosecond);

void BM_BusyStageDrawing(benchmark::State& state) {
    BusyFrame frame;
    for (auto _ : state) {
        state.PauseTiming();
        frame.Reset();
        frame.Move();
        state.ResumeTiming();
        frame.Draw();
    }
}
BENCHMARK(BM_BusyStageDrawing)->Unit(benchmark::kMicrosecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Percentile99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[(values.size() * 99 + 99) / 100 - 1];
}

// The busiest frame against the bare clear-and-present frame on the same
// device, taken in turns so that both see the same machine; each is timed
// until the software rasteriser has finished it. The iteration time is the
// busy frame's; the counters give both medians and their ratios.
void BM_BusyOverBareFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    auto timed = [](auto draw) {
        const Clock::time_point start = Clock::now();
        draw();
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    BusyFrame frame;
    std::vector<double> bare, busy, ratios;
    for (auto _ : state) {
        frame.Reset();
        frame.Move();
        bare.push_back(timed([] { BusyFrame::DrawBare(); }));
        busy.push_back(timed([&] { frame.Draw(); }));
        ratios.push_back(busy.back() / bare.back());
        state.SetIterationTime(busy.back() / 1000.0);
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["busy_ms"] = Median(busy);
    state.counters["busy_over_bare"] = Median(busy) / Median(bare);
    state.counters["ratio_p99"] = Percentile99(ratios);
}
BENCHMARK(BM_BusyOverBareFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
