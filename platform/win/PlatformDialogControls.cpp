// What a dialog on screen does on the desktop and in the browser alike: its
// texts, in the template's language or plain, and the effect of a click.
#include <algorithm>
#include <string>
#include <vector>

#include "PlatformDialogWindow.h"
#include "PlatformLocale.h"
#include "PlatformWindowList.h"
#include "win/PlatformDialog.h"

// The template's own (Japanese) texts in its face when the player's locale is Japanese and an
// installed face has all their characters; otherwise the plain (English) texts in a sans-serif
// face, as the template's gothic one is.
bool PlatformDialogWindow::OpenFont() {
    std::vector<std::string> texts = {m_template.caption};
    for (int i = 0; i < m_template.controlCount; ++i) texts.push_back(m_template.controls[i].text);
    m_plain = !PlatformLocaleIsJapanese();
    if (!m_plain) {
        if (!m_font.Open(m_template.fontName, m_template.fontPoints, texts)) return false;
        m_plain = !std::all_of(texts.begin(), texts.end(),
                               [this](const std::string& t) { return m_font.Covers(t); });
    }
    if (!m_plain) return true;
    std::vector<std::string> plainTexts = {Caption()};
    for (int i = 0; i < m_template.controlCount; ++i) plainTexts.push_back(Text(i));
    return m_font.Open("sans-serif", m_template.fontPoints, plainTexts);
}

const char* PlatformDialogWindow::Caption() const {
    return m_plain && m_template.plainCaption ? m_template.plainCaption : m_template.caption;
}

const char* PlatformDialogWindow::Text(int control) const {
    const PlatformDialogControl& c = m_template.controls[control];
    return m_plain && c.plainText ? c.plainText : c.text;
}

void PlatformDialogWindow::Click(int control) {
    if (IsRadio(m_template.controls[control])) CheckInGroup(control);
    Command(m_template.controls[control].id);
}

void PlatformDialogWindow::Command(int id) {
    SendMessageA(m_dialog, WM_COMMAND, static_cast<WPARAM>(static_cast<WORD>(id)), 0);
}

int PlatformDialogWindow::RunStart(int control) const {
    while (control > 0 && IsRadio(m_template.controls[control - 1])) --control;
    return control;
}

// An automatic radio button clears the others of its run when checked.
void PlatformDialogWindow::CheckInGroup(int control) {
    for (int i = RunStart(control); i < m_template.controlCount && IsRadio(m_template.controls[i]); ++i)
        CheckDlgButton(m_dialog, m_template.controls[i].id, i == control ? BST_CHECKED : BST_UNCHECKED);
}

bool PlatformDialogWindow::IsRadio(const PlatformDialogControl& c) {
    return c.kind == PLATFORM_AUTORADIOBUTTON;
}

bool PlatformDialogWindow::IsButton(int control) const {
    if (control < 0 || control >= m_template.controlCount) return false;
    const PlatformControlKind kind = m_template.controls[control].kind;
    return kind == PLATFORM_DEFPUSHBUTTON || kind == PLATFORM_AUTORADIOBUTTON;
}
