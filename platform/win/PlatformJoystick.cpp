// The multimedia joystick calls over SDL joysticks; joystick id n is SDL's
// device n.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "PlatformConfig.h"
#include "PlatformInputOverride.h"
#include "windows.h"

namespace {

constexpr UINT MAX_JOYSTICKS = 16;
constexpr int MAX_AXES = 6;  // X Y Z R U V
constexpr DWORD POV_CENTERED = 0xFFFF;

SDL_Joystick* s_open[MAX_JOYSTICKS] = {};
bool s_overridden = false;
JOYINFOEX s_override;

bool StartJoysticks() {
    if (GetPlatformConfig().headless) return false;  // no devices in a headless run
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) return true;
    return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

// The open SDL joystick for an id, reopened after it was unplugged.
SDL_Joystick* Joystick(UINT id) {
    if (id >= MAX_JOYSTICKS || !StartJoysticks()) return nullptr;
    if (s_open[id] && !SDL_JoystickGetAttached(s_open[id])) {
        SDL_JoystickClose(s_open[id]);
        s_open[id] = nullptr;
    }
    if (!s_open[id] && static_cast<int>(id) < SDL_NumJoysticks())
        s_open[id] = SDL_JoystickOpen(static_cast<int>(id));
    return s_open[id];
}

DWORD AxisPosition(SDL_Joystick* joystick, int axis) {
    if (axis >= SDL_JoystickNumAxes(joystick)) return 32767;  // a missing axis rests in the middle
    return static_cast<DWORD>(SDL_JoystickGetAxis(joystick, axis) + 32768);
}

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

void FillCaps(JOYCAPSA* caps, const char* name, WORD vendor, WORD product, int axes, int buttons) {
    std::memset(caps, 0, sizeof(*caps));
    caps->wMid = vendor;
    caps->wPid = product;
    std::snprintf(caps->szPname, sizeof(caps->szPname), "%s", name ? name : "");
    caps->wXmax = caps->wYmax = caps->wZmax = caps->wRmax = caps->wUmax = caps->wVmax = 65535;
    caps->wNumButtons = static_cast<UINT>(buttons);
    caps->wMaxButtons = 32;
    caps->wPeriodMin = 10;
    caps->wPeriodMax = 1000;
    caps->wNumAxes = static_cast<UINT>(axes);
    caps->wMaxAxes = MAX_AXES;
}

}  // namespace

void PlatformOverrideJoystick(const JOYINFOEX* position) {
    s_overridden = position != nullptr;
    if (position) s_override = *position;
}

UINT joyGetNumDevs() {
    if (s_overridden) return 1;
    return StartJoysticks() ? static_cast<UINT>(SDL_NumJoysticks()) : 0;
}

MMRESULT joyGetDevCapsA(UINT joystickId, JOYCAPSA* caps, UINT capsSize) {
    if (!caps || capsSize != sizeof(JOYCAPSA)) return JOYERR_PARMS;
    if (s_overridden) {
        if (joystickId != JOYSTICKID1) return JOYERR_UNPLUGGED;
        FillCaps(caps, "Scripted joystick", 0, 0, 2, 4);
        return JOYERR_NOERROR;
    }
    SDL_Joystick* joystick = Joystick(joystickId);
    if (!joystick) return JOYERR_UNPLUGGED;
    const int axes = SDL_JoystickNumAxes(joystick);
    FillCaps(caps, SDL_JoystickName(joystick), SDL_JoystickGetVendor(joystick),
             SDL_JoystickGetProduct(joystick), axes < MAX_AXES ? axes : MAX_AXES,
             SDL_JoystickNumButtons(joystick));
    return JOYERR_NOERROR;
}

MMRESULT joyGetPosEx(UINT joystickId, JOYINFOEX* info) {
    if (!info || info->dwSize != sizeof(JOYINFOEX)) return JOYERR_PARMS;
    const DWORD flags = info->dwFlags;
    if (s_overridden) {
        if (joystickId != JOYSTICKID1) return JOYERR_UNPLUGGED;
        *info = s_override;
    } else {
        SDL_Joystick* joystick = Joystick(joystickId);
        if (!joystick) return JOYERR_UNPLUGGED;
        SDL_JoystickUpdate();
        DWORD* axes[MAX_AXES] = {&info->dwXpos, &info->dwYpos, &info->dwZpos,
                                 &info->dwRpos, &info->dwUpos, &info->dwVpos};
        for (int axis = 0; axis < MAX_AXES; ++axis) *axes[axis] = AxisPosition(joystick, axis);
        info->dwButtons = 0;
        info->dwButtonNumber = 0;
        const int buttons = SDL_JoystickNumButtons(joystick);
        for (int b = 0; b < buttons && b < 32; ++b) {
            if (!SDL_JoystickGetButton(joystick, b)) continue;
            info->dwButtons |= 1u << b;
            ++info->dwButtonNumber;
        }
        info->dwPOV = PointOfView(joystick);
    }
    info->dwSize = sizeof(JOYINFOEX);
    info->dwFlags = flags;
    return JOYERR_NOERROR;
}
