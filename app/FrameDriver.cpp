#include "app/FrameDriver.h"

#include <cstdio>
#include <new>

#include "app/CHighScoreFile.h"
#include "app/CTimedemo.h"
#include "app/CTimingRecord.h"
#include "app/FrameTimer.h"
#include "audio/SoundBank.h"
#include "framework/CCharacterManager.h"
#include "framework/CInput.h"
#include "framework/GameSwitches.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFont.h"
#include "scenes/CGame.h"
#include "scenes/COpening.h"
#include "scenes/CTitle.h"
#include "win/windows.h"

int g_Scene = SCENE_OPENING;
int g_Pause = 0;
int g_FrameCount = 0;
float g_FpsSamples[FPS_SAMPLE_COUNT];

namespace {

// Drops the oldest sample, adds the last measured rate; returns the mean.
double AverageFrameRate() {
    double sum = 0.0;
    for (int i = 0; i < FPS_SAMPLE_COUNT - 1; ++i) {
        g_FpsSamples[i] = g_FpsSamples[i + 1];
        sum += g_FpsSamples[i];
    }
    g_FpsSamples[FPS_SAMPLE_COUNT - 1] = g_FrameRate;
    // The factor is one over FPS_SAMPLE_COUNT and has to change with it. The samples start at
    // zero, so the mean climbs over the first ten frames: after three frames at 60 it is 18.
    return (sum + g_FrameRate) * 0.1;
}

void RunSceneStep() {
    switch (g_Scene) {
        case SCENE_OPENING:
            if (!OpeningStep()) g_Scene = SCENE_TITLE;
            break;
        case SCENE_TITLE:
            if (!TitleStep()) g_Scene = SCENE_GAME;
            break;
        case SCENE_GAME:
            if (!g_Game.Step()) {
                g_Scene = SCENE_TITLE;
                g_HighScoreFile.Keep(CGame::GetHighScore());
            }
            break;
        default:
            break;
    }
}

void DrawText(const char* text, float x, float y) {
    // At 25 pixels a character, "FPS:" drawn from 10 ends at 110, where DrawOverlays puts the
    // first digit.
    for (const char* c = text; *c; ++c, x += 25) g_Font.Draw(x, y, *c, 0);
}

void DrawOverlays(double averageRate) {
    if (g_ShowFps) {
        // In 30 FPS mode half the frames are drawn, so a measured rate of 60 is shown as 30.
        const double shown = g_Fps60 ? averageRate : averageRate * 0.5;
        char digits[16];
        std::snprintf(digits, sizeof(digits), "%02d\n", static_cast<int>(shown));
        DrawText("FPS:", 10, 410);
        g_Font.Draw(110, 410, digits[0], 0);  // only two digits are ever shown
        g_Font.Draw(135, 410, digits[1], 0);
    }
    if (g_Pause) DrawText("PAUSE", 255, 210);
}

}  // namespace

int RunFrame() {
    try {
        int64_t presentWaitUs = 0;
        NotePresentation(g_DirectX8.TakePresentWait(&presentWaitUs) != 0, presentWaitUs);
        WaitFrame(FRAME_INTERVAL_US);
        g_TimingRecord.FrameStarted();
        const double averageRate = AverageFrameRate();
        // A controller's Start starts a game on the title and pauses elsewhere.
        CInput::SetStartMeaning(g_Scene == SCENE_TITLE ? BUTTON_SHOT : BUTTON_PAUSE);
        g_Input.Update();
        RunSceneStep();
        if (g_Input.IsTriggered(BUTTON_PAUSE)) {
            g_Pause = !g_Pause;
            PlaySE(PAUSE_SOUND, 0);
        }
        if (!g_Pause) g_CharacterManager->MoveAll();
        // In 30 FPS mode the logic still runs every frame; every second one is drawn.
        if (g_Fps60 || (g_FrameCount & 1) == 0) {
            g_Timedemo.BeginDraw();
            g_TimingRecord.BeginDraw();
            g_DirectX8.BeginRender();
            g_CharacterManager->RenderAll();
            DrawOverlays(averageRate);
            g_DirectX8.EndRender();
            g_TimingRecord.EndDraw();
            g_Timedemo.EndDraw();
        }
    } catch (const char* text) {
        MessageBoxA(nullptr, text, "Error", MB_OK);
        return 0;
    } catch (const std::bad_alloc&) {
        // Memory running out is reported like any other failure, not an abort.
        MessageBoxA(nullptr, "Failed RunFrame out of memory", "Error", MB_OK);
        return 0;
    }
    ++g_FrameCount;
    return 1;
}
