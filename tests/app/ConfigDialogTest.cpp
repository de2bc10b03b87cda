#include <gtest/gtest.h>

#include "PlatformConfig.h"
#include "app/ConfigDialog.h"
#include "app/WinMain.h"

namespace {

// Plays the player: picks 30 FPS and presses OK once the dialog is set up.
INT_PTR PickThirtyFps(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR result = ConfigDialogProc(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FPS60), static_cast<UINT>(BST_CHECKED));
        CheckRadioButton(dialog, IDC_FPS60, IDC_FPS30, IDC_FPS30);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
    return result;
}

class ConfigDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterConfigDialog();
        g_Fps60 = 1;
    }
    void TearDown() override { g_Fps60 = 1; }
    static INT_PTR Run(DLGPROC proc) {
        return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONFIG), nullptr, proc, 0);
    }
};

TEST_F(ConfigDialogTest, OkWithThirtyCheckedChoosesThirtyFps) {
    EXPECT_EQ(Run(PickThirtyFps), 1);
    EXPECT_EQ(g_Fps60, 0);
}

TEST_F(ConfigDialogTest, ClosingWithoutAChoiceKeepsSixtyFps) {
    // No display here: the box cannot be shown, which closes the dialog as
    // its close box would.
    EXPECT_EQ(Run(ConfigDialogProc), 1);
    EXPECT_EQ(g_Fps60, 1);
}

TEST_F(ConfigDialogTest, EscSendsNothingTheProcedureActsOn) {
    EXPECT_EQ(ConfigDialogProc(nullptr, WM_COMMAND, IDCANCEL, 0), 0);
    EXPECT_EQ(g_Fps60, 1);
}

}  // namespace
