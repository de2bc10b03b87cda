/*
 * Lays out the configuration dialog as a table and handles its messages. RegisterConfigDialog has
 * to run before the dialog is opened by its number; the procedure then preselects 60 FPS and, on
 * closing, stores the choice in g_Fps60.
 */
#include "app/ConfigDialog.h"

#include "framework/GameSwitches.h"
#include "win/PlatformDialog.h"

namespace {

// The English texts stand in where no installed face has the Japanese ones.
const PlatformDialogControl CONFIG_CONTROLS[] = {
    {IDOK, PLATFORM_DEFPUSHBUTTON, "OK", 34, 47, 50, 14, nullptr},
    {IDC_FPS60, PLATFORM_AUTORADIOBUTTON, "60FPSモード（高速マシン向け）", 15, 10, 105, 10,
     "60 FPS (fast machines)"},
    {IDC_FPS30, PLATFORM_AUTORADIOBUTTON, "30FPSモード（低速マシン向け）", 15, 28, 105, 10,
     "30 FPS (slow machines)"},
    {-1, PLATFORM_GROUPBOX, "ゲーム中に使用できます", 121, 8, 103, 50, "Keys in the game"},
    {-1, PLATFORM_STATIC, "F1: フレームレート切り替え", 128, 22, 79, 8, "F1: switch frame rate"},
    {-1, PLATFORM_STATIC, "F2: フレームレート表示/非表示", 128, 32, 92, 8, "F2: show/hide frame rate"},
    {-1, PLATFORM_STATIC, "F3: 処理負荷表示/非表示", 128, 42, 77, 8, "F3: show/hide load"},
};

const PlatformDialogTemplate CONFIG_DIALOG = {
    "ZephyrdashX Ver0.51 コンフィグ",
    231,
    71,
    "ＭＳ Ｐゴシック",
    9,
    CONFIG_CONTROLS,
    static_cast<int>(sizeof(CONFIG_CONTROLS) / sizeof(CONFIG_CONTROLS[0])),
    "ZephyrdashX Ver0.51 Config",
};

}  // namespace

void RegisterConfigDialog() { PlatformRegisterDialog(IDD_CONFIG, &CONFIG_DIALOG); }

INT_PTR ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            CheckDlgButton(dialog, IDC_FPS60, BST_CHECKED);  // 60 FPS unless the player changes it
            break;
        case WM_COMMAND:
            // OK only posts WM_CLOSE, so the button and closing the window end in the same branch
            // and both keep the choice.
            if (LOWORD(wParam) == IDOK) PostMessageA(dialog, WM_CLOSE, 0, 0);
            break;
        case WM_CLOSE:
            // Only the 30 FPS choice needs storing, because g_Fps60 starts at 1.
            if (IsDlgButtonChecked(dialog, IDC_FPS30) == BST_CHECKED) g_Fps60 = 0;
            EndDialog(dialog, 1);
            break;
        default:
            break;
    }
    return 0;
}
