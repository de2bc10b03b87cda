// Modal dialogs: the template drawn in a window of its own by
// PlatformDialogWindow. Where no window or font can be had, the texts are
// shown in a plain message box instead, one button per radio button.
#include "win/PlatformDialog.h"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "PlatformDialogWindow.h"
#include "PlatformWindowList.h"

namespace {

constexpr int BOX_CLOSED = -1;
constexpr int IDLE_WAIT_MS = 100;

std::map<int, const PlatformDialogTemplate*>& Templates() {
    static std::map<int, const PlatformDialogTemplate*> templates;
    return templates;
}

// Shows the box; returns the chosen radio button's id, BOX_CLOSED, or
// false when no box could be shown.
bool AskUser(HWND dialog, int& choice) {
    const PlatformDialogTemplate& t = *dialog->dialogTemplate;
    std::string text;
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (int i = 0; i < t.controlCount; ++i) {
        const PlatformDialogControl& c = t.controls[i];
        if (c.kind == PLATFORM_GROUPBOX || c.kind == PLATFORM_STATIC) text += std::string(c.text) + "\n";
        if (c.kind != PLATFORM_AUTORADIOBUTTON) continue;
        const Uint32 flags = IsDlgButtonChecked(dialog, c.id) ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        buttons.push_back(SDL_MessageBoxButtonData{flags, c.id, c.text});
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.title = t.caption;
    data.message = text.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    return SDL_ShowMessageBox(&data, &choice) == 0;
}

// Delivers the dialog's queued messages, the dialog manager's first;
// returns whether there were any.
bool DispatchDialogMessages(HWND dialog, PlatformDialogWindow* shown) {
    MSG msg;
    bool any = false;
    while (!dialog->dialogEnded && PeekMessageA(&msg, dialog, 0, 0, PM_REMOVE)) {
        if (!shown || !shown->Handle(msg)) DispatchMessageA(&msg);
        any = true;
    }
    return any;
}

// While a dialog runs, its window closing (through the window manager too)
// is only a message to the dialog: SDL would take the last window closing
// for the end of the program.
class LastWindowCloseIsNoQuit {
  public:
    LastWindowCloseIsNoQuit() {
        const char* before = SDL_GetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE);
        m_hadValue = before != nullptr;
        if (before) m_before = before;
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    }
    LastWindowCloseIsNoQuit(const LastWindowCloseIsNoQuit&) = delete;
    LastWindowCloseIsNoQuit& operator=(const LastWindowCloseIsNoQuit&) = delete;
    ~LastWindowCloseIsNoQuit() {
        if (m_hadValue)
            SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, m_before.c_str());
        else
            SDL_ResetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE);
    }

  private:
    bool m_hadValue = false;
    std::string m_before;
};

void RunAsMessageBox(HWND dialog) {
    while (!dialog->dialogEnded) {
        if (DispatchDialogMessages(dialog, nullptr)) continue;
        int choice = BOX_CLOSED;
        if (!AskUser(dialog, choice)) {
            // No display for the box: close it as the close box would, and
            // end it ourselves if the procedure does not.
            SendMessageA(dialog, WM_CLOSE, 0, 0);
            if (!dialog->dialogEnded) EndDialog(dialog, -1);
        } else if (choice == BOX_CLOSED) {
            PostMessageA(dialog, WM_CLOSE, 0, 0);
        } else {
            CheckDlgButton(dialog, choice, BST_CHECKED);
            for (const auto& check : dialog->buttonChecks)
                if (check.first != choice) dialog->buttonChecks[check.first] = BST_UNCHECKED;
            PostMessageA(dialog, WM_COMMAND,
                         static_cast<WPARAM>(PlatformDefaultButtonId(*dialog->dialogTemplate)), 0);
        }
    }
}

}  // namespace

void PlatformRunShownDialog(HWND dialog, PlatformDialogWindow& shown, bool (*stop)(HWND dialog)) {
    shown.Show();
    while (!dialog->dialogEnded && !(stop && stop(dialog)))
        if (!DispatchDialogMessages(dialog, &shown)) shown.WaitForInput(IDLE_WAIT_MS);
}

void PlatformRegisterDialog(int resourceId, const PlatformDialogTemplate* dialogTemplate) {
    Templates()[resourceId] = dialogTemplate;
}

int PlatformDefaultButtonId(const PlatformDialogTemplate& t) {
    for (int i = 0; i < t.controlCount; ++i)
        if (t.controls[i].kind == PLATFORM_DEFPUSHBUTTON) return t.controls[i].id;
    return IDOK;
}

BOOL PlatformGetDialogItemRect(HWND dialog, int controlIndex, RECT* rect) {
    if (!PlatformIsWindow(dialog) || !dialog->shownDialog || !rect) return FALSE;
    const PlatformDialogLayout& layout = dialog->shownDialog->Layout();
    if (controlIndex == PLATFORM_CLOSE_BOX) {
        *rect = layout.m_closeBox;
        return TRUE;
    }
    if (controlIndex < 0 || controlIndex >= static_cast<int>(layout.m_controls.size())) return FALSE;
    *rect = layout.m_controls[static_cast<size_t>(controlIndex)];
    return TRUE;
}

INT_PTR DialogBoxParamA(HINSTANCE, LPCSTR templateName, HWND parent, DLGPROC dialogProc, LPARAM initParam) {
    if (!IS_INTRESOURCE(templateName) || !dialogProc) return -1;
    const auto found = Templates().find(static_cast<int>(reinterpret_cast<uintptr_t>(templateName)));
    if (found == Templates().end()) return -1;

    HWND dialog = PlatformAddWindow();
    dialog->className = "#32770";
    dialog->title = found->second->caption;
    dialog->dialogProc = dialogProc;
    dialog->dialogTemplate = found->second;
    dialog->owner = parent;
    dialog->visible = true;
    {
        const LastWindowCloseIsNoQuit closeIsNoQuit;
        // Made hidden before WM_INITDIALOG, shown after it, as dialogs are.
        PlatformDialogWindow shown(dialog);
        const bool drawn = shown.Create();
        dialog->shownDialog = drawn ? &shown : nullptr;
        dialogProc(dialog, WM_INITDIALOG, 0, initParam);
        if (drawn)
            PlatformRunShownDialog(dialog, shown, nullptr);
        else
            RunAsMessageBox(dialog);
        dialog->shownDialog = nullptr;
    }
    const INT_PTR result = dialog->dialogResult;
    PlatformForgetWindow(dialog);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    if (!PlatformIsWindow(dialog) || !dialog->dialogProc) return FALSE;
    dialog->dialogEnded = true;
    dialog->dialogResult = result;
    return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int buttonId, UINT check) {
    if (!PlatformIsWindow(dialog) || !dialog->dialogProc) return FALSE;
    dialog->buttonChecks[buttonId] = check;
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int buttonId) {
    if (!PlatformIsWindow(dialog)) return BST_UNCHECKED;
    const auto found = dialog->buttonChecks.find(buttonId);
    return found == dialog->buttonChecks.end() ? BST_UNCHECKED : found->second;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!PlatformIsWindow(dialog) || !dialog->dialogProc) return FALSE;
    for (int id = firstId; id <= lastId; ++id)
        dialog->buttonChecks[id] = id == checkId ? BST_CHECKED : BST_UNCHECKED;
    return TRUE;
}
