// The multimedia joystick calls over SDL joysticks. Every joystick id is a
// slot that always answers: an empty slot rests centred with no buttons, and
// a device plugged in later takes the first empty slot. Every slot reports
// its axes from 0 to 65535, so the capabilities a caller read at start-up
// stay right for a device that arrives afterwards.
//
// A device known to SDL's controller database is read through its mapping
// (buttons 1 to 4 are the configured ones, A, B, X, Y unless the player chose
// others; Start is button 8; the left stick or the d-pad moves X and Y); any
// other joystick reports its raw buttons and axes, its first hat moving X and
// Y as a d-pad does. The controller subsystem starts at the first call after
// the game enabled joysticks, never in a headless run.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "PlatformConfig.h"
#include "win/PlatformInputOverride.h"
#include "win/PlatformKeyNames.h"
#include "win/windows.h"

namespace {

constexpr UINT MAX_JOYSTICKS = 16;
constexpr int MAX_AXES = 6;  // X Y Z R U V
constexpr DWORD AXIS_MIN = 0;
constexpr DWORD AXIS_MAX = 65535;
constexpr DWORD AXIS_CENTRE = 32767;
constexpr DWORD POV_CENTERED = 0xFFFF;

// Controller buttons reported as joystick buttons 5 to 8, after the four
// configured game buttons.
const SDL_GameControllerButton CONTROLLER_EXTRA_BUTTONS[] = {
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
};
constexpr int CONTROLLER_BUTTON_COUNT =
    CONTROLLER_GAME_BUTTONS + sizeof(CONTROLLER_EXTRA_BUTTONS) / sizeof(CONTROLLER_EXTRA_BUTTONS[0]);

struct Slot {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr;  // set when the database knows the device
};

Slot s_slots[MAX_JOYSTICKS];
bool s_overridden = false;
JOYINFOEX s_override;

bool StartJoysticks() {
    const PlatformConfig& config = GetPlatformConfig();
    if (config.headless) return false;  // no devices in a headless run
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    return config.joysticks && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

bool IsInSlot(SDL_JoystickID instance) {
    for (const Slot& slot : s_slots)
        if (slot.joystick && SDL_JoystickInstanceID(slot.joystick) == instance) return true;
    return false;
}

void Empty(Slot& slot) {
    if (slot.controller)
        SDL_GameControllerClose(slot.controller);
    else if (slot.joystick)
        SDL_JoystickClose(slot.joystick);
    slot = Slot{};
}

// Opens a device that just arrived, as a controller when it has a mapping.
void Fill(Slot& slot, int deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) {
        slot.controller = SDL_GameControllerOpen(deviceIndex);
        if (slot.controller) {
            slot.joystick = SDL_GameControllerGetJoystick(slot.controller);
            return;
        }
    }
    slot.joystick = SDL_JoystickOpen(deviceIndex);
}

// Frees the slots of unplugged devices and gives new devices the first free slots.
void RefreshSlots() {
    SDL_JoystickUpdate();  // also notices devices plugged in or pulled out
    for (Slot& slot : s_slots)
        if (slot.joystick && !SDL_JoystickGetAttached(slot.joystick)) Empty(slot);
    const int devices = SDL_NumJoysticks();
    for (int device = 0; device < devices; ++device) {
        if (IsInSlot(SDL_JoystickGetDeviceInstanceID(device))) continue;
        for (Slot& slot : s_slots) {
            if (slot.joystick) continue;
            Fill(slot, device);
            break;
        }
    }
}

// The slot for an id, its devices refreshed; null when the id is not a slot.
Slot* FindSlot(UINT id) {
    if (id >= MAX_JOYSTICKS) return nullptr;
    if (StartJoysticks()) RefreshSlots();
    return &s_slots[id];
}

DWORD Position(Sint16 value) { return static_cast<DWORD>(value + 32768); }

DWORD PointOfView(SDL_Joystick* joystick) {
    if (SDL_JoystickNumHats(joystick) < 1) return POV_CENTERED;
    switch (SDL_JoystickGetHat(joystick, 0)) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return POV_CENTERED;
    }
}

void SetButton(JOYINFOEX* info, int bit) {
    info->dwButtons |= 1u << bit;
    ++info->dwButtonNumber;
}

// A held hat direction wins over the stick on its axis.
void SteerByHat(SDL_Joystick* joystick, JOYINFOEX* info) {
    if (SDL_JoystickNumHats(joystick) < 1) return;
    const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
    if (hat & SDL_HAT_LEFT) info->dwXpos = AXIS_MIN;
    if (hat & SDL_HAT_RIGHT) info->dwXpos = AXIS_MAX;
    if (hat & SDL_HAT_UP) info->dwYpos = AXIS_MIN;
    if (hat & SDL_HAT_DOWN) info->dwYpos = AXIS_MAX;
}

void ReadRaw(SDL_Joystick* joystick, JOYINFOEX* info) {
    DWORD* axes[MAX_AXES] = {&info->dwXpos, &info->dwYpos, &info->dwZpos,
                             &info->dwRpos, &info->dwUpos, &info->dwVpos};
    const int axisCount = SDL_JoystickNumAxes(joystick);
    for (int axis = 0; axis < MAX_AXES && axis < axisCount; ++axis)
        *axes[axis] = Position(SDL_JoystickGetAxis(joystick, axis));
    SteerByHat(joystick, info);
    const int buttons = SDL_JoystickNumButtons(joystick);
    for (int b = 0; b < buttons && b < 32; ++b)
        if (SDL_JoystickGetButton(joystick, b)) SetButton(info, b);
    info->dwPOV = PointOfView(joystick);
}

// A held d-pad direction wins over the stick on its axis.
DWORD ControllerAxis(SDL_GameController* controller, SDL_GameControllerAxis axis,
                     SDL_GameControllerButton low, SDL_GameControllerButton high) {
    if (SDL_GameControllerGetButton(controller, low)) return AXIS_MIN;
    if (SDL_GameControllerGetButton(controller, high)) return AXIS_MAX;
    return Position(SDL_GameControllerGetAxis(controller, axis));
}

void ReadController(SDL_GameController* controller, JOYINFOEX* info) {
    info->dwXpos = ControllerAxis(controller, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                  SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    info->dwYpos = ControllerAxis(controller, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_BUTTON_DPAD_UP,
                                  SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    const int* gameButtons = GetPlatformConfig().controllerButtons;
    for (int b = 0; b < CONTROLLER_GAME_BUTTONS; ++b)
        if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(gameButtons[b])))
            SetButton(info, b);
    for (int b = CONTROLLER_GAME_BUTTONS; b < CONTROLLER_BUTTON_COUNT; ++b)
        if (SDL_GameControllerGetButton(controller, CONTROLLER_EXTRA_BUTTONS[b - CONTROLLER_GAME_BUTTONS]))
            SetButton(info, b);
}

void ReadSlot(const Slot& slot, JOYINFOEX* info) {
    info->dwXpos = info->dwYpos = info->dwZpos = AXIS_CENTRE;
    info->dwRpos = info->dwUpos = info->dwVpos = AXIS_CENTRE;
    info->dwButtons = 0;
    info->dwButtonNumber = 0;
    info->dwPOV = POV_CENTERED;
    if (slot.controller)
        ReadController(slot.controller, info);
    else if (slot.joystick)
        ReadRaw(slot.joystick, info);
}

void FillCaps(JOYCAPSA* caps, const char* name, WORD vendor, WORD product, int axes, int buttons) {
    std::memset(caps, 0, sizeof(*caps));
    caps->wMid = vendor;
    caps->wPid = product;
    std::snprintf(caps->szPname, sizeof(caps->szPname), "%s", name ? name : "");
    caps->wXmax = caps->wYmax = caps->wZmax = caps->wRmax = caps->wUmax = caps->wVmax = AXIS_MAX;
    caps->wNumButtons = static_cast<UINT>(buttons);
    caps->wMaxButtons = 32;
    caps->wPeriodMin = 10;
    caps->wPeriodMax = 1000;
    caps->wNumAxes = static_cast<UINT>(axes);
    caps->wMaxAxes = MAX_AXES;
}

void SlotCaps(const Slot& slot, JOYCAPSA* caps) {
    if (slot.controller) {
        FillCaps(caps, SDL_GameControllerName(slot.controller), SDL_GameControllerGetVendor(slot.controller),
                 SDL_GameControllerGetProduct(slot.controller), 2, CONTROLLER_BUTTON_COUNT);
    } else if (slot.joystick) {
        const int axes = SDL_JoystickNumAxes(slot.joystick);
        FillCaps(caps, SDL_JoystickName(slot.joystick), SDL_JoystickGetVendor(slot.joystick),
                 SDL_JoystickGetProduct(slot.joystick), axes < MAX_AXES ? axes : MAX_AXES,
                 SDL_JoystickNumButtons(slot.joystick));
    } else {
        FillCaps(caps, "", 0, 0, 2, 0);
    }
}

}  // namespace

int PlatformControllerButtonFromName(const std::string& name) {
    return SDL_GameControllerGetButtonFromString(name.c_str());
}

JOYINFOEX PlatformRestingJoystick() {
    JOYINFOEX resting{};
    resting.dwSize = sizeof(JOYINFOEX);
    resting.dwFlags = JOY_RETURNALL;
    resting.dwXpos = resting.dwYpos = resting.dwZpos = AXIS_CENTRE;
    resting.dwRpos = resting.dwUpos = resting.dwVpos = AXIS_CENTRE;
    resting.dwPOV = POV_CENTERED;
    return resting;
}

void PlatformOverrideJoystick(const JOYINFOEX* position) {
    s_overridden = position != nullptr;
    if (position) s_override = *position;
}

UINT joyGetNumDevs() { return MAX_JOYSTICKS; }

MMRESULT joyGetDevCapsA(UINT joystickId, JOYCAPSA* caps, UINT capsSize) {
    if (!caps || capsSize != sizeof(JOYCAPSA)) return JOYERR_PARMS;
    if (s_overridden) {
        if (joystickId != JOYSTICKID1) return JOYERR_UNPLUGGED;
        FillCaps(caps, "Scripted joystick", 0, 0, 2, 4);
        return JOYERR_NOERROR;
    }
    const Slot* slot = FindSlot(joystickId);
    if (!slot) return JOYERR_PARMS;
    SlotCaps(*slot, caps);
    return JOYERR_NOERROR;
}

MMRESULT joyGetPosEx(UINT joystickId, JOYINFOEX* info) {
    if (!info || info->dwSize != sizeof(JOYINFOEX)) return JOYERR_PARMS;
    const DWORD flags = info->dwFlags;
    if (s_overridden) {
        if (joystickId != JOYSTICKID1) return JOYERR_UNPLUGGED;
        *info = s_override;
    } else {
        const Slot* slot = FindSlot(joystickId);
        if (!slot) return JOYERR_PARMS;
        ReadSlot(*slot, info);
    }
    info->dwSize = sizeof(JOYINFOEX);
    info->dwFlags = flags;
    return JOYERR_NOERROR;
}
