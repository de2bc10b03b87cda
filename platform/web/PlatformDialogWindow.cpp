// A modal dialog in the browser: the template's controls as HTML over the
// page, placed as the desktop lays them out. The page keeps the player's
// answer (a control clicked, Enter, Esc or the close box) until the
// dialog's wait takes it; the wait gives the browser its turn, so the page
// never freezes while a dialog is up.
#include "win/PlatformDialogWindow.h"

#include <emscripten.h>

#include <string>

#include "PlatformConfig.h"
#include "win/PlatformDialog.h"
#include "win/PlatformWindowList.h"

namespace {

// The page's answers; NO_ANSWER while it has none.
constexpr int NO_ANSWER = -100;
constexpr int ANSWER_CLOSE = -1;
constexpr int ANSWER_ENTER = -2;
constexpr int ANSWER_ESCAPE = -3;
constexpr int ANSWER_POLL_MS = 16;

EM_JS(void, OpenPageDialog, (const char* caption, int width, int height, const char* font),
      { Module.zdDialogPage.open(UTF8ToString(caption), width, height, UTF8ToString(font)); });

EM_JS(void, AddPageControl,
      (int index, int kind, const char* text, int left, int top, int right, int bottom, int checked),
      { Module.zdDialogPage.add(index, kind, UTF8ToString(text), left, top, right, bottom, checked != 0); });

EM_JS(void, ShowPageDialog, (), { Module.zdDialogPage.show(); });

EM_JS(void, ClosePageDialog, (), { Module.zdDialogPage.close(); });

EM_JS(int, TakePageAnswer, (), { return Module.zdDialogPage.take(); });

}  // namespace

PlatformDialogWindow::PlatformDialogWindow(HWND dialog)
    : m_dialog(dialog), m_template(*dialog->dialogTemplate) {}

PlatformDialogWindow::~PlatformDialogWindow() {
    if (m_layout) ClosePageDialog();
}

bool PlatformDialogWindow::Create() {
    if (GetPlatformConfig().headless) return false;  // nobody could answer
    if (!OpenFont()) return false;
    m_layout = std::make_unique<PlatformDialogLayout>(m_template, m_font.BaseX(), m_font.BaseY());
    const std::string font = std::to_string(m_template.fontPoints * 96 / 72) + "px \"" +
                             (m_plain ? "sans-serif" : m_template.fontName) + "\", sans-serif";
    OpenPageDialog(Caption(), m_layout->m_width, m_layout->m_height, font.c_str());
    return true;
}

void PlatformDialogWindow::Show() {
    for (int i = 0; i < m_template.controlCount; ++i) {
        const RECT& r = m_layout->m_controls[static_cast<size_t>(i)];
        const PlatformDialogControl& c = m_template.controls[i];
        AddPageControl(i, c.kind, Text(i), r.left, r.top, r.right, r.bottom,
                       c.id >= 0 && IsDlgButtonChecked(m_dialog, c.id) == BST_CHECKED);
    }
    ShowPageDialog();
}

// Every message goes to the dialog procedure: the page itself handles the
// keys and clicks on its controls.
bool PlatformDialogWindow::Handle(const MSG&) { return false; }

void PlatformDialogWindow::WaitForInput(int milliseconds) {
    for (int waited = 0; waited < milliseconds; waited += ANSWER_POLL_MS) {
        const int answer = TakePageAnswer();
        if (answer == NO_ANSWER) {
            emscripten_sleep(ANSWER_POLL_MS);
            continue;
        }
        if (answer == ANSWER_CLOSE)
            PostMessageA(m_dialog, WM_CLOSE, 0, 0);
        else if (answer == ANSWER_ENTER)
            Command(PlatformDefaultButtonId(m_template));
        else if (answer == ANSWER_ESCAPE)
            Command(IDCANCEL);
        else if (IsButton(answer))
            Click(answer);
        return;
    }
}
