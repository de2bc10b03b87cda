// The program's entry and main window: configuration dialog, window class,
// window, the start-up and shutdown of every service, the message loop.
#pragma once

#include "framework/GameSwitches.h"
#include "win/windows.h"

extern int g_Active;  // 1 while the main window is active: frames run only then

// Makes icons 100 and 101 known to LoadIconA.
void RegisterIcons();

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class and creates the main window, which starts the game up;
// null when the window or the start-up failed.
HWND CreateMainWindow(HINSTANCE instance);
// Dispatches messages and, while the window is active and no message waits,
// runs frames until WM_QUIT; returns its wParam.
int RunMessageLoop(HWND window);

int InitGame(HWND window);
int ExitGame();
