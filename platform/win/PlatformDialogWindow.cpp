#include "PlatformDialogWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "PlatformWindowList.h"
#include "win/PlatformDialog.h"
#include "win/PlatformIcon.h"

namespace {

// The classic three-dimensional look of dialogs.
const SDL_Color FACE = {212, 208, 200, 255};
const SDL_Color HIGHLIGHT = {255, 255, 255, 255};
const SDL_Color SHADOW = {128, 128, 128, 255};
const SDL_Color DARK_SHADOW = {64, 64, 64, 255};
// Also the colour of the default button's border, the close box's cross, the radio dot and the
// focus dots.
const SDL_Color TEXT = {0, 0, 0, 255};
const SDL_Color CAPTION_LEFT = {10, 36, 106, 255};
const SDL_Color CAPTION_RIGHT = {166, 202, 240, 255};
// The diameter in pixels; PaintRadioButton derives its rings from it, but the dot's radius is a
// fixed 2.
const int RADIO_SIZE = 12;
const int RADIO_TEXT_GAP = 4;

void SetColour(SDL_Renderer* renderer, SDL_Color c) { SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a); }

void Fill(SDL_Renderer* renderer, const RECT& r, SDL_Color c) {
    SetColour(renderer, c);
    // A RECT's right and bottom lie just outside it, so the differences are the exact width and
    // height.
    const SDL_Rect rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    SDL_RenderFillRect(renderer, &rect);
}

// One ring of a 3-D edge: `topLeft` on the top and left sides, `bottomRight` on the others.
void Ring(SDL_Renderer* renderer, const RECT& r, SDL_Color topLeft, SDL_Color bottomRight) {
    SetColour(renderer, topLeft);
    // SDL draws both end points of a line, so the last column is right - 1. Stopping at right - 2
    // here, and at bottom - 2 below, leaves the top right and bottom left corners to the second
    // colour.
    SDL_RenderDrawLine(renderer, r.left, r.top, r.right - 2, r.top);
    SDL_RenderDrawLine(renderer, r.left, r.top, r.left, r.bottom - 2);
    SetColour(renderer, bottomRight);
    SDL_RenderDrawLine(renderer, r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
    SDL_RenderDrawLine(renderer, r.right - 1, r.top, r.right - 1, r.bottom - 1);
}

RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// A raised (or, held down, sunken) button face.
void Edge(SDL_Renderer* renderer, const RECT& r, bool sunken) {
    // The face goes down first, as the rings are drawn over its outer two pixels.
    Fill(renderer, r, FACE);
    if (sunken) {
        Ring(renderer, r, DARK_SHADOW, DARK_SHADOW);
        Ring(renderer, Inset(r, 1), SHADOW, FACE);
        return;
    }
    Ring(renderer, r, HIGHLIGHT, DARK_SHADOW);
    Ring(renderer, Inset(r, 1), FACE, SHADOW);
}

// SDL calls this with the pointer given to SDL_SetWindowHitTest. It dereferences the layout, which
// Create therefore builds before it installs the test. The close box lies inside the caption and
// has to be left out, or a press on it would drag the window and not arrive as a click.
SDL_HitTestResult HitTest(SDL_Window*, const SDL_Point* point, void* data) {
    const PlatformDialogLayout& layout = static_cast<PlatformDialogWindow*>(data)->Layout();
    const bool dragsWindow = PlatformDialogLayout::Contains(layout.m_caption, point->x, point->y) &&
                             !PlatformDialogLayout::Contains(layout.m_closeBox, point->x, point->y);
    return dragsWindow ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

}  // namespace

// The template is held by reference, so it has to outlive this object, and the dialog's template
// pointer must not be null.
PlatformDialogWindow::PlatformDialogWindow(HWND dialog)
    : m_dialog(dialog), m_template(*dialog->dialogTemplate) {}

// Also clears up after a Create that failed halfway, hence the null tests. The renderer goes
// before the window it draws to, and the dialog's pointer is cleared so that it does not refer to
// a destroyed window.
PlatformDialogWindow::~PlatformDialogWindow() {
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_dialog->sdl) SDL_DestroyWindow(m_dialog->sdl);
    m_dialog->sdl = nullptr;
}

bool PlatformDialogWindow::Create() {
    if (GetPlatformConfig().headless) return false;  // nobody could answer
    if (!PlatformStartVideo() || !OpenFont()) return false;
    // The font must be open by now: its base units set the layout, and the layout sets the
    // window's size.
    m_layout = std::make_unique<PlatformDialogLayout>(m_template, m_font.BaseX(), m_font.BaseY());
    SDL_Window* window =
        SDL_CreateWindow(Caption(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_layout->m_width,
                         m_layout->m_height, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (!window) return false;
    // Stored before the renderer is made, so that the destructor frees the window if that step
    // fails.
    m_dialog->sdl = window;
    if (SDL_Surface* icon = PlatformProgramIcon()) SDL_SetWindowIcon(window, icon);
    m_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) return false;
    SDL_SetWindowHitTest(window, HitTest, this);
    // The first button in template order starts with the focus; the loop ends as soon as one is
    // found.
    for (int i = 0; i < m_template.controlCount && m_focus == NOTHING; ++i)
        if (IsButton(i)) m_focus = i;
    return true;
}

void PlatformDialogWindow::Show() {
    SDL_ShowWindow(m_dialog->sdl);
    // Once shown: SDL writes the name again until then.
    PlatformSetLegacyWindowName(m_dialog->sdl, Caption());
    SDL_RaiseWindow(m_dialog->sdl);
    Paint();
}

// ---- The dialog manager ----------------------------------------------------

bool PlatformDialogWindow::Handle(const MSG& message) {
    // The cases that break count as handled and end in a repaint, which shows a new focus or
    // pressed state at once. The default returns before that.
    switch (message.message) {
        case WM_KEYDOWN:
            HandleKey(message.wParam);
            break;
        // WM_CLOSE is posted, not acted on here: when it comes back to Handle it falls to the
        // default and is left to the dialog procedure. Other system keys are swallowed.
        case WM_SYSKEYDOWN:
            // Over a message box Alt+F4 leaves the program, as the window manager's Alt+F4 does.
            if (message.wParam == VK_F4 && m_dialog->messageBox)
                PlatformRequestQuit();
            else if (message.wParam == VK_F4)
                PostMessageA(m_dialog, WM_CLOSE, 0, 0);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            break;
        case WM_LBUTTONDOWN:
            HandleButtonDown(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
            break;
        case WM_LBUTTONUP:
            HandleButtonUp(GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam));
            break;
        case WM_PAINT:
            break;  // painted below
        default:
            return false;
    }
    Paint();
    return true;
}

void PlatformDialogWindow::WaitForInput(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

void PlatformDialogWindow::HandleKey(WPARAM key) {
    switch (key) {
        // Enter presses the template's default button even when another button has the focus;
        // Space is the key for the focused one.
        case VK_RETURN:
            Command(PlatformDefaultButtonId(m_template));
            break;
        // IDCANCEL is sent whether or not the template has a button with that id.
        case VK_ESCAPE:
            Command(IDCANCEL);
            break;
        case VK_TAB:
            MoveTab();
            break;
        case VK_LEFT:
        case VK_UP:
            MoveInGroup(-1);
            break;
        case VK_RIGHT:
        case VK_DOWN:
            MoveInGroup(1);
            break;
        case VK_SPACE:
            if (m_focus != NOTHING) Click(m_focus);
            break;
        default:
            break;
    }
}

void PlatformDialogWindow::HandleButtonDown(int x, int y) {
    if (PlatformDialogLayout::Contains(m_layout->m_closeBox, x, y)) {
        m_pressed = CLOSE_BOX;
        return;
    }
    // ControlAt gives -1 over empty space, which IsButton rejects, as it does static texts and
    // group boxes. The focus moves on the press already, even if the release lands elsewhere and
    // no click follows.
    const int control = m_layout->ControlAt(x, y);
    if (!IsButton(control)) return;
    m_pressed = control;
    m_focus = control;
}

// A click counts when the button goes up over what it went down on.
void PlatformDialogWindow::HandleButtonUp(int x, int y) {
    // Cleared before anything is sent, so that a paint during the click finds nothing held down,
    // and a release elsewhere lets go of the button too.
    const int pressed = m_pressed;
    m_pressed = NOTHING;
    // The test for pressed >= 0 is needed because NOTHING and ControlAt's "no control" are both
    // -1: without it, a release over empty space with nothing pressed would count as a click on
    // control -1.
    if (pressed == CLOSE_BOX && PlatformDialogLayout::Contains(m_layout->m_closeBox, x, y))
        PostMessageA(m_dialog, WM_CLOSE, 0, 0);
    else if (pressed >= 0 && m_layout->ControlAt(x, y) == pressed)
        Click(pressed);
}

// Tab stops: each push button, and each run of radio buttons at its checked
// one (else its first); Shift+Tab goes back.
void PlatformDialogWindow::MoveTab() {
    // With radio 0, radio 1 (checked) and push button 2, the stops become {0}, then {1}, then {1,
    // 2}. Focus on 1 gives current 0, so Tab goes to control 2, and Shift+Tab wraps round to it as
    // well.
    std::vector<int> stops;
    int current = -1;
    for (int i = 0; i < m_template.controlCount; ++i) {
        const PlatformDialogControl& c = m_template.controls[i];
        if (c.kind == PLATFORM_DEFPUSHBUTTON) stops.push_back(i);
        if (IsRadio(c) && RunStart(i) == i) stops.push_back(i);
        // The last stop belongs to this run, because its first button added one and nothing but
        // radio buttons has followed; a checked button takes that place over.
        if (IsRadio(c) && IsDlgButtonChecked(m_dialog, c.id) == BST_CHECKED) stops.back() = i;
        // Focus on any radio button of a run counts as being at the run's stop. IsButton guards
        // the template access that follows it, as m_focus may be NOTHING.
        const bool focusHere =
            m_focus == i || (IsRadio(c) && IsButton(m_focus) && IsRadio(m_template.controls[m_focus]) &&
                             RunStart(m_focus) == i);
        if (focusHere) current = static_cast<int>(stops.size()) - 1;
    }
    if (stops.empty()) return;
    const int count = static_cast<int>(stops.size());
    const int step = (SDL_GetModState() & KMOD_SHIFT) ? -1 : 1;
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again: from stop 0 of 3, a step back gives -1, then 2.
    m_focus = stops[((current + step) % count + count) % count];
}

// The arrow keys walk the buttons in template order; a radio button that
// gets the focus this way is checked.
void PlatformDialogWindow::MoveInGroup(int step) {
    // The list holds push buttons and radio buttons alike, so the arrow keys leave a run of radio
    // buttons at its end and go on to the next button.
    std::vector<int> buttons;
    for (int i = 0; i < m_template.controlCount; ++i)
        if (IsButton(i)) buttons.push_back(i);
    if (buttons.empty()) return;
    int at = 0;
    for (size_t b = 0; b < buttons.size(); ++b)
        if (buttons[b] == m_focus) at = static_cast<int>(b);
    const int count = static_cast<int>(buttons.size());
    // Adding count once is enough for steps of 1 and -1: from 0 of 3, a step back gives (0 - 1 +
    // 3) % 3 = 2.
    m_focus = buttons[(at + step + count) % count];
    // Click also sends the WM_COMMAND, so the dialog procedure hears of a choice made by arrow key
    // as it does of one made by mouse. A push button reached this way just takes the focus.
    if (IsRadio(m_template.controls[m_focus])) Click(m_focus);
}

// ---- Painting ----------------------------------------------------------------

void PlatformDialogWindow::Paint() {
    // Does nothing until Create has made a renderer. Otherwise the whole dialog is redrawn: the
    // frame fills the window with the face colour, which wipes the last picture, so it has to come
    // before the controls.
    if (!m_renderer) return;
    PaintFrame();
    for (int i = 0; i < m_template.controlCount; ++i) PaintControl(i);
    SDL_RenderPresent(m_renderer);
}

void PlatformDialogWindow::PaintFrame() {
    const RECT window{0, 0, m_layout->m_width, m_layout->m_height};
    Edge(m_renderer, window, false);
    const RECT& caption = m_layout->m_caption;
    const int width = caption.right - caption.left;
    for (int x = 0; x < width; ++x) {
        // Runs from 0 at the first column to 1 at the last, hence width - 1; a caption one pixel
        // wide would divide by zero. Halfway, red is 10 + 0.5 * 156 = 88.
        const float t = width > 1 ? static_cast<float>(x) / (width - 1) : 0.0f;
        SDL_Color c;
        c.r = static_cast<Uint8>(CAPTION_LEFT.r + t * (CAPTION_RIGHT.r - CAPTION_LEFT.r));
        c.g = static_cast<Uint8>(CAPTION_LEFT.g + t * (CAPTION_RIGHT.g - CAPTION_LEFT.g));
        c.b = static_cast<Uint8>(CAPTION_LEFT.b + t * (CAPTION_RIGHT.b - CAPTION_LEFT.b));
        c.a = 255;
        SetColour(m_renderer, c);
        SDL_RenderDrawLine(m_renderer, caption.left + x, caption.top, caption.left + x, caption.bottom - 1);
    }
    const int textTop = caption.top + (caption.bottom - caption.top - m_font.BaseY()) / 2;
    PaintText(Caption(), caption.left + 3, textTop, true, true);

    const RECT& box = m_layout->m_closeBox;
    Edge(m_renderer, box, m_pressed == CLOSE_BOX);
    // The cross, two pixels wide.
    const int size = box.bottom - box.top;
    const int left = box.left + (box.right - box.left - size) / 2 + 4, top = box.top + 3;
    // Both ends of a diagonal are drawn, so it covers span + 1 pixels. In a box 15 high that is
    // not pressed, span is 8: nine rows, with three free above and three below.
    const int span = size - 7 + (m_pressed == CLOSE_BOX ? 1 : 0);
    SetColour(m_renderer, TEXT);
    for (int d = 0; d <= 1; ++d) {
        SDL_RenderDrawLine(m_renderer, left + d, top, left + d + span, top + span);
        SDL_RenderDrawLine(m_renderer, left + d + span, top, left + d, top + span);
    }
}

// Each control draws inside its own rectangle: a text too long is cut off.
void PlatformDialogWindow::PaintControl(int control) {
    const PlatformDialogControl& c = m_template.controls[control];
    const RECT& r = m_layout->m_controls[control];
    // The renderer keeps its clip rectangle between calls, so it is lifted again after the
    // control; otherwise the next control's predecessor would still limit what the next frame can
    // paint.
    const SDL_Rect clip{r.left, r.top, r.right - r.left, r.bottom - r.top};
    SDL_RenderSetClipRect(m_renderer, &clip);
    switch (c.kind) {
        case PLATFORM_DEFPUSHBUTTON:
            PaintPushButton(control);
            break;
        case PLATFORM_AUTORADIOBUTTON:
            PaintRadioButton(control);
            break;
        case PLATFORM_GROUPBOX:
            PaintGroupBox(control);
            break;
        case PLATFORM_STATIC:
            PaintText(Text(control), r.left, r.top);
            break;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
}

void PlatformDialogWindow::PaintText(const char* text, int x, int y, bool bold, bool white) {
    // The surface belongs to this method once rendered and is freed on both paths below. If the
    // surface or texture cannot be made, the text is left out and the rest of the dialog still
    // appears.
    SDL_Surface* surface = m_font.Render(text, white ? HIGHLIGHT : TEXT, bold);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    if (texture) {
        const SDL_Rect at{x, y, surface->w, surface->h};
        SDL_RenderCopy(m_renderer, texture, nullptr, &at);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

void PlatformDialogWindow::PaintPushButton(int control) {
    const RECT& r = m_layout->m_controls[control];
    // The default button wears a black border.
    Ring(m_renderer, r, TEXT, TEXT);
    const bool down = m_pressed == control;
    // Drawn one pixel in, so the black border stays visible in both states.
    Edge(m_renderer, Inset(r, 1), down);
    const char* text = Text(control);
    // A pressed button's label moves one pixel right and down, along with the sunken edge.
    const int shift = down ? 1 : 0;
    const int x = r.left + (r.right - r.left - m_font.TextWidth(text)) / 2 + shift;
    const int y = r.top + (r.bottom - r.top - m_font.BaseY()) / 2 + shift;
    PaintText(text, x, y);
    // The border and the two edge rings take up three pixels, so an inset of 4 leaves one pixel of
    // face between them and the dots.
    if (m_focus == control) PaintFocus(Inset(r, 4));
}

void PlatformDialogWindow::PaintRadioButton(int control) {
    const PlatformDialogControl& c = m_template.controls[control];
    const RECT& r = m_layout->m_controls[control];
    const int top = r.top + (r.bottom - r.top - RADIO_SIZE) / 2;
    // Asked anew at each paint, so a check set by the dialog procedure shows at the next one.
    const bool checked = IsDlgButtonChecked(m_dialog, c.id) == BST_CHECKED;
    // The middle of 12 pixels numbered 0 to 11 is 5.5, which keeps the circle symmetrical.
    const float centre = (RADIO_SIZE - 1) / 2.0f;
    for (int py = 0; py < RADIO_SIZE; ++py) {
        for (int px = 0; px < RADIO_SIZE; ++px) {
            const float dx = px - centre, dy = py - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Splits the circle along its diagonal: dark at the upper left and light at the lower
            // right makes it look sunken. The pixel at 0, 5 has distance 5.52, so it is in the
            // outer ring and gets the shadow. The corner at 0, 0 has 7.78 and is skipped, leaving
            // the face. A distance up to 2 makes the dot a 4 by 4 square without its corners.
            const bool upperLeft = dx + dy < 0;
            SDL_Color colour;
            if (distance > RADIO_SIZE / 2.0f)
                continue;
            else if (distance > RADIO_SIZE / 2.0f - 1)
                colour = upperLeft ? SHADOW : HIGHLIGHT;
            else if (distance > RADIO_SIZE / 2.0f - 2)
                colour = upperLeft ? DARK_SHADOW : FACE;
            else
                colour = checked && distance <= 2.0f ? TEXT : HIGHLIGHT;
            SetColour(m_renderer, colour);
            SDL_RenderDrawPoint(m_renderer, r.left + px, top + py);
        }
    }
    const int textX = r.left + RADIO_SIZE + RADIO_TEXT_GAP;
    const int textY = r.top + (r.bottom - r.top - m_font.BaseY()) / 2;
    PaintText(Text(control), textX, textY);
    // The focus is shown round the label, one pixel wider on each side, and not round the circle.
    if (m_focus == control)
        PaintFocus(
            RECT{textX - 1, textY, textX + m_font.TextWidth(Text(control)) + 1, textY + m_font.BaseY()});
}

void PlatformDialogWindow::PaintGroupBox(int control) {
    const RECT& r = m_layout->m_controls[control];
    // The frame starts half a text height down, so that its top line runs through the middle of
    // the title. The inside is not filled, which keeps controls painted earlier visible there.
    const RECT frame{r.left, r.top + m_font.BaseY() / 2, r.right, r.bottom};
    // An etched line: a shadow with a highlight one pixel below and right.
    Ring(m_renderer, RECT{frame.left, frame.top, frame.right - 1, frame.bottom - 1}, SHADOW, SHADOW);
    Ring(m_renderer, RECT{frame.left + 1, frame.top + 1, frame.right, frame.bottom}, HIGHLIGHT, HIGHLIGHT);
    const int textX = r.left + m_font.BaseX() + 2;
    // Wipes the part of the line behind the title, with 2 pixels to spare at each side; it has to
    // come after the rings and before the text.
    Fill(m_renderer,
         RECT{textX - 2, r.top, textX + m_font.TextWidth(Text(control)) + 2, r.top + m_font.BaseY()}, FACE);
    PaintText(Text(control), textX, r.top);
}

// A dotted rectangle, every second pixel.
void PlatformDialogWindow::PaintFocus(const RECT& r) {
    SetColour(m_renderer, TEXT);
    // Right and bottom are exclusive, as in Fill, so the far sides are drawn at bottom - 1 and
    // right - 1.
    for (int x = r.left; x < r.right; x += 2) {
        SDL_RenderDrawPoint(m_renderer, x, r.top);
        SDL_RenderDrawPoint(m_renderer, x, r.bottom - 1);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SDL_RenderDrawPoint(m_renderer, r.left, y);
        SDL_RenderDrawPoint(m_renderer, r.right - 1, y);
    }
}
