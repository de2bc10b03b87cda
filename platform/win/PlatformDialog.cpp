// Modal dialogs. For now a dialog is shown as an SDL message box: its group
// and static texts as the message, one button per radio button. Choosing a
// button checks that radio button and presses the default button; closing
// the box sends WM_CLOSE with the checks unchanged.
#include "PlatformDialog.h"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "PlatformWindowList.h"

namespace {

constexpr int BOX_CLOSED = -1;

std::map<int, const PlatformDialogTemplate*>& Templates() {
    static std::map<int, const PlatformDialogTemplate*> templates;
    return templates;
}

int DefaultButtonId(const PlatformDialogTemplate& t) {
    for (int i = 0; i < t.controlCount; ++i)
        if (t.controls[i].kind == PLATFORM_DEFPUSHBUTTON) return t.controls[i].id;
    return IDOK;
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

// Delivers the dialog's queued messages; returns whether there were any.
bool DispatchDialogMessages(HWND dialog) {
    MSG msg;
    bool any = false;
    while (!dialog->dialogEnded && PeekMessageA(&msg, dialog, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&msg);
        any = true;
    }
    return any;
}

}  // namespace

void PlatformRegisterDialog(int resourceId, const PlatformDialogTemplate* dialogTemplate) {
    Templates()[resourceId] = dialogTemplate;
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
    dialogProc(dialog, WM_INITDIALOG, 0, initParam);
    while (!dialog->dialogEnded) {
        if (DispatchDialogMessages(dialog)) continue;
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
            PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(DefaultButtonId(*dialog->dialogTemplate)),
                         0);
        }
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
