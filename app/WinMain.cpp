#include "app/WinMain.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "app/CHighScoreFile.h"
#include "app/CLoadMeter.h"
#include "app/CRunControl.h"
#include "app/CScreenshots.h"
#include "app/ConfigDialog.h"
#include "app/FrameDriver.h"
#include "app/FrameTimer.h"
#include "app/WindowPlacements.h"
#include "audio/SoundBank.h"
#include "framework/CCharacterManager.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFont.h"
#include "scenes/CGame.h"
#include "win/PlatformIcon.h"

int g_Active = 0;

namespace {

const char* const WINDOW_CLASS = "WindowClass";
const int ICON_LARGE = 100;  // 128 x 128 with alpha, sharp on today's screens
const int ICON_SMALL = 101;  // 16 x 16, 16 colours
const int INACTIVE_SLEEP_MS = 10;

bool s_startupFailed = false;  // the start-up already said why in a message box

void RegisterMainWindowClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(WNDCLASSEXA);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(ICON_LARGE));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Win32 accepts a system colour index plus one in place of a brush handle, so no brush has to
    // be created or freed.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = WINDOW_CLASS;
    windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(ICON_SMALL));
    RegisterClassExA(&windowClass);  // a second registration (tests) fails harmlessly
}

void OnKeyDown(HWND window, WPARAM key) {
    // Run control and screenshots are told of every key, including those the switch below handles.
    g_RunControl.OnWindowKey(static_cast<int>(key));
    g_Screenshots.OnKey(static_cast<int>(key));
    switch (key) {
        case VK_ESCAPE:
            // Escape takes the same way out as closing the window: the default procedure answers
            // WM_CLOSE by destroying it, which leads to ExitGame.
            PostMessageA(window, WM_CLOSE, 0, 0);
            break;
        case VK_F1:
            g_Fps60 = !g_Fps60;
            break;
        case VK_F2:
            g_ShowFps = !g_ShowFps;
            break;
        case VK_F3:
            ToggleLoadMeter();
            break;
        case VK_F12:
            g_HitCheck = !g_HitCheck;
            break;
        default:
            break;
    }
}

void OnActivate(WPARAM wParam) {
    // The high word tells whether the window is minimized, so only the low word may be compared
    // with the WA_ values.
    const int state = LOWORD(wParam);
    const bool active = state == WA_ACTIVE || state == WA_CLICKACTIVE;
    g_Active = active ? 1 : 0;
    ShowCursor(active ? FALSE : TRUE);
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint marks the window as painted. Without it Windows would keep delivering WM_PAINT,
    // and the message loop, which serves messages first, would not get to run frames.
    BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    EndPaint(window, &paint);
}

}  // namespace

void RegisterIcons() {
    PlatformRegisterIcon(ICON_LARGE, ".\\data\\graphics\\icon128.bmp");
    PlatformRegisterIcon(ICON_SMALL, ".\\data\\graphics\\icon16.bmp");
}

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // The dialog comes before the window because InitGame, which runs while the window is being
    // created, passes the chosen g_Fps60 to BeginRecording.
    if (g_RunControl.ShowsDialog())
        DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_CONFIG), nullptr, ConfigDialogProc, 0);
    HWND window = CreateMainWindow(instance);
    if (!window) {
        // A failed InitGame also gives a null window, but it has shown its own message, so a
        // second box is left out.
        if (!s_startupFailed) MessageBoxA(nullptr, "Failed WinMain CreateWindowExA", "Error", MB_OK);
        return 1;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return RunMessageLoop(window);
}

HWND CreateMainWindow(HINSTANCE instance) {
    RegisterMainWindowClass(instance);
    // Cleared before the window is created, since WM_CREATE can set it during the call below.
    s_startupFailed = false;
    return CreateWindowExA(0, WINDOW_CLASS, "Zephyrdash", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                           nullptr, instance, nullptr);
}

int RunMessageLoop(HWND window) {
    for (;;) {
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else if (g_Active) {
            // A true result skips this frame and its AfterFrame, and the loop looks for messages
            // again.
            if (g_RunControl.BeforeFrame(window)) continue;
            RunFrame();
            g_RunControl.AfterFrame();
        } else {
            // Gives up the processor while inactive; PeekMessageA returns at once, so the loop
            // would otherwise spin.
            Sleep(INACTIVE_SLEEP_MS);
        }
    }
}

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            SetCursorPos(0, 0);
            ShowCursor(FALSE);
            try {
                InitGame(window);
            } catch (const char* text) {
                // A service that cannot start ends the program; the destruction
                // that follows shuts down what did start.
                MessageBoxA(nullptr, text, "Error", MB_OK);
                s_startupFailed = true;
                return -1;
            } catch (const std::bad_alloc&) {
                MessageBoxA(nullptr, "Failed InitGame out of memory", "Error", MB_OK);
                s_startupFailed = true;
                return -1;
            }
            return 0;
        case WM_DESTROY:
            ExitGame();
            PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            OnActivate(wParam);
            return 0;
        case WM_PAINT:
            OnPaint(window);
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(window, wParam);
            return 0;  // keys never reach the default procedure
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

int InitGame(HWND window) {
    std::srand(g_RunControl.Seed());
    g_RunControl.BeginRecording(g_Fps60, CGame::GetHighScore());
    SaveWindowPlacements();
    InitTimer();
    g_DirectX8.Init(window);
    g_Font.Create();
    InitSound();
    LoadSE(PAUSE_SOUND);
    g_CharacterManager = std::make_unique<CCharacterManager>();
    g_Game.LoadEnemyModels();
    return 1;
}

int ExitGame() {
    g_HighScoreFile.Keep(CGame::GetHighScore());  // also when the player quits during a game
    g_Game.FreeEnemyModels();
    if (g_Scene == SCENE_GAME) g_Game.Cleanup();
    if (g_CharacterManager) {  // null when the start-up stopped before it
        g_CharacterManager->DeleteAll();
        g_CharacterManager.reset();
    }
    g_DirectX8.Release();
    g_Font.Release();
    ExitSound();
    ExitTimer();
    RestoreWindowPlacements();
    return 1;
}
