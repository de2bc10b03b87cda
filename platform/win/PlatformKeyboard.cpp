#include <SDL.h>

#include <cstring>

#include "PlatformWindowList.h"
#include "win/PlatformInputOverride.h"
#include "win/PlatformKeyNames.h"

namespace {

struct KeyPair {
    int vk;
    SDL_Scancode scancode;
};

// Keys with no run of neighbours in both code sets.
const KeyPair SINGLE_KEYS[] = {
    {VK_BACK, SDL_SCANCODE_BACKSPACE},
    {VK_TAB, SDL_SCANCODE_TAB},
    {VK_RETURN, SDL_SCANCODE_RETURN},
    {VK_RETURN, SDL_SCANCODE_KP_ENTER},
    {VK_SHIFT, SDL_SCANCODE_LSHIFT},
    {VK_SHIFT, SDL_SCANCODE_RSHIFT},
    {VK_CONTROL, SDL_SCANCODE_LCTRL},
    {VK_CONTROL, SDL_SCANCODE_RCTRL},
    {VK_MENU, SDL_SCANCODE_LALT},
    {VK_MENU, SDL_SCANCODE_RALT},
    {VK_PAUSE, SDL_SCANCODE_PAUSE},
    {VK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {VK_SPACE, SDL_SCANCODE_SPACE},
    {VK_LEFT, SDL_SCANCODE_LEFT},
    {VK_UP, SDL_SCANCODE_UP},
    {VK_RIGHT, SDL_SCANCODE_RIGHT},
    {VK_DOWN, SDL_SCANCODE_DOWN},
    {VK_NUMPAD0, SDL_SCANCODE_KP_0},
    {'0', SDL_SCANCODE_0},
    {VK_CAPITAL, SDL_SCANCODE_CAPSLOCK},
    {VK_PRIOR, SDL_SCANCODE_PAGEUP},
    {VK_NEXT, SDL_SCANCODE_PAGEDOWN},
    {VK_END, SDL_SCANCODE_END},
    {VK_HOME, SDL_SCANCODE_HOME},
    {VK_SNAPSHOT, SDL_SCANCODE_PRINTSCREEN},
    {VK_INSERT, SDL_SCANCODE_INSERT},
    {VK_DELETE, SDL_SCANCODE_DELETE},
    {VK_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY},
    {VK_ADD, SDL_SCANCODE_KP_PLUS},
    {VK_SUBTRACT, SDL_SCANCODE_KP_MINUS},
    {VK_DECIMAL, SDL_SCANCODE_KP_PERIOD},
    {VK_DIVIDE, SDL_SCANCODE_KP_DIVIDE},
    {VK_OEM_1, SDL_SCANCODE_SEMICOLON},
    {VK_OEM_PLUS, SDL_SCANCODE_EQUALS},
    {VK_OEM_COMMA, SDL_SCANCODE_COMMA},
    {VK_OEM_MINUS, SDL_SCANCODE_MINUS},
    {VK_OEM_PERIOD, SDL_SCANCODE_PERIOD},
    {VK_OEM_2, SDL_SCANCODE_SLASH},
    {VK_OEM_3, SDL_SCANCODE_GRAVE},
    {VK_OEM_4, SDL_SCANCODE_LEFTBRACKET},
    {VK_OEM_5, SDL_SCANCODE_BACKSLASH},
    {VK_OEM_6, SDL_SCANCODE_RIGHTBRACKET},
    {VK_OEM_7, SDL_SCANCODE_APOSTROPHE},
};

// Letters, digits, keypad digits and function keys run in the same order in both code sets, so an
// offset is enough: SDL_SCANCODE_C lies 2 past A and gives 'A' + 2 = 'C'.
int VirtualKey(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL puts 0 after 9, while the virtual keys put it before 1, so the run covers 1 to 9 and the
    // table holds 0; the keypad is split the same way.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return VK_NUMPAD1 + (scancode - SDL_SCANCODE_KP_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + (scancode - SDL_SCANCODE_F1);
    for (const KeyPair& pair : SINGLE_KEYS)
        if (pair.scancode == scancode) return pair.vk;
    return 0;
}

// While this is set, the SDL state is ignored entirely; the two are never merged.
bool s_keyboardOverridden = false;
BYTE s_keyboardOverride[256];

}  // namespace

int PlatformVirtualKeyFromScancode(int scancode) { return VirtualKey(static_cast<SDL_Scancode>(scancode)); }

// Names are taken as positions on the keyboard, as the game's default keys
// are: "Z" is the key in the place of a US keyboard's Z whatever the layout.
int PlatformVirtualKeyFromName(const std::string& name) {
    SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        // A name that is no scancode name may still name a key of the current layout; its keycode
        // is turned back into the position that produces it.
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key != SDLK_UNKNOWN) scancode = SDL_GetScancodeFromKey(key);
    }
    return scancode == SDL_SCANCODE_UNKNOWN ? 0 : VirtualKey(scancode);
}

// Copies 256 bytes, so the caller's array must be that long but need not outlive the call. Null
// hands the keyboard back to SDL.
void PlatformOverrideKeyboard(const BYTE* keyState) {
    s_keyboardOverridden = keyState != nullptr;
    if (keyState) std::memcpy(s_keyboardOverride, keyState, sizeof(s_keyboardOverride));
}

BOOL GetKeyboardState(PBYTE keyState) {
    if (!keyState) return FALSE;
    if (s_keyboardOverridden) {
        std::memcpy(keyState, s_keyboardOverride, sizeof(s_keyboardOverride));
        return TRUE;
    }
    std::memset(keyState, 0, 256);
    // Before video starts there is no keyboard to read, so every key counts as up and the call
    // still succeeds.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return TRUE;
    int count = 0;
    const Uint8* sdlState = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        const int vk = VirtualKey(static_cast<SDL_Scancode>(scancode));
        // Bytes are only set here, never cleared, because several scancodes share a virtual key:
        // with left Shift held and right Shift up, VK_SHIFT must stay down.
        if (vk && sdlState[scancode]) keyState[vk] = 0x80;
    }
    return TRUE;
}
