// The window, message, input and timing services the game shell is written
// against, implemented over SDL2 by this layer. Our own declarations: only
// what the game calls, with the constant values the game relies on.
#pragma once

#include "mmsystem.h"
#include "wintypes.h"

// ---- Handles and callbacks -------------------------------------------------

typedef void* HANDLE;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HBRUSH;
typedef HANDLE HMENU;
typedef HANDLE HDC;
typedef WORD ATOM;
typedef intptr_t INT_PTR;

#define CALLBACK
#define WINAPI

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*WNDENUMPROC)(HWND, LPARAM);

// Resource identifiers travel as small integers disguised as strings.
#define MAKEINTRESOURCEA(i) reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(i)))
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)
#define IDC_ARROW MAKEINTRESOURCEA(32512)

// ---- Window classes and windows ---------------------------------------------

struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002

#define WS_OVERLAPPED 0x00000000L
#define WS_CAPTION 0x00C00000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define COLOR_WINDOW 5

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

#define GW_OWNER 4

struct WINDOWPLACEMENT {  // 44 bytes
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

HINSTANCE GetModuleHandleA(LPCSTR moduleName);
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Sends WM_CREATE to the window procedure before it returns; a result of -1
// from it (or an SDL window that cannot be made) fails the creation.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Sends WM_DESTROY, then forgets the window.
BOOL DestroyWindow(HWND window);
BOOL ShowWindow(HWND window, int showCommand);
BOOL UpdateWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL GetClientRect(HWND window, RECT* rect);
int GetWindowTextA(HWND window, LPSTR text, int maxCount);
int GetClassNameA(HWND window, LPSTR className, int maxCount);
HWND GetWindow(HWND window, UINT command);
// Enumerates the top-level windows this layer knows, in creation order.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM param);
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);

// ---- Messages --------------------------------------------------------------

#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_ACTIVATE 0x0006
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202

// Mouse messages carry the point in the window's client area.
#define MAKELPARAM(x, y) \
    static_cast<LPARAM>((static_cast<WORD>(x)) | (static_cast<DWORD>(static_cast<WORD>(y)) << 16))
#define GET_X_LPARAM(l) static_cast<int>(static_cast<short>(LOWORD(l)))
#define GET_Y_LPARAM(l) static_cast<int>(static_cast<short>(HIWORD(l)))

// Low word of WM_ACTIVATE's wParam; the high word is nonzero when minimised.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// Key message lParam bits.
#define KF_ALTDOWN_BIT (1 << 29)
#define KF_REPEAT_BIT (1 << 30)

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Pumps the SDL events into the queue first (window, focus and key events).
BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageA(const MSG* message);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// WM_CLOSE destroys the window; Alt+F4 posts WM_CLOSE; Alt+Enter switches
// between desktop full screen and a window.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Painting --------------------------------------------------------------

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// ---- Dialogs ---------------------------------------------------------------

#define IDOK 1
#define IDCANCEL 2
#define BST_UNCHECKED 0
#define BST_CHECKED 1

// Runs dialog `templateName` (a resource id registered with
// PlatformRegisterDialog) modally until EndDialog; returns EndDialog's result,
// or -1 when the dialog is unknown.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC dialogProc,
                        LPARAM initParam);
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL CheckDlgButton(HWND dialog, int buttonId, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int buttonId);
// Checks `checkId` and clears the other buttons from firstId to lastId.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// ---- Message boxes and cursor ----------------------------------------------

#define MB_OK 0x00000000L
#define MB_ICONERROR 0x00000010L

// Headless: written to stderr as "CAPTION: TEXT" without blocking.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The debugger output: the trace lines of the model loader and the X-file
// reader, written to stderr when ZEPHYRDASH_TRACE_XFILE is set, else dropped.
void OutputDebugStringA(LPCSTR text);
// Display counter: below 0 the cursor is hidden over the program's windows
// while one of them is active.
int ShowCursor(BOOL show);
BOOL SetCursorPos(int x, int y);

// ---- Keyboard --------------------------------------------------------------

#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_OEM_1 0xBA       // ;
#define VK_OEM_PLUS 0xBB    // =
#define VK_OEM_COMMA 0xBC   // ,
#define VK_OEM_MINUS 0xBD   // -
#define VK_OEM_PERIOD 0xBE  // .
#define VK_OEM_2 0xBF       // /
#define VK_OEM_3 0xC0       // `
#define VK_OEM_4 0xDB       // [
#define VK_OEM_5 0xDC       // backslash
#define VK_OEM_6 0xDD       // ]
#define VK_OEM_7 0xDE       // '
// Letters and digits use their upper-case ASCII codes ('Z' = 0x5A).

// 256 bytes, one per virtual key; bit 0x80 set while the key is down.
BOOL GetKeyboardState(PBYTE keyState);

// ---- Timing ----------------------------------------------------------------

BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void Sleep(DWORD milliseconds);
