// Scripted input (--input, tests): replaces the keyboard and joystick 1.
#pragma once

#include "windows.h"

// 256 bytes as GetKeyboardState reports them, copied; null returns to the
// real keyboard.
void PlatformOverrideKeyboard(const BYTE* keyState);
// A joystick 1 that is always attached, with axes from 0 to 65535, reporting
// this position (copied); null returns to the real joysticks. Joystick 2 is
// then absent.
void PlatformOverrideJoystick(const JOYINFOEX* position);
// Joystick 1 at rest, as an override reports it: every axis centred, the
// point of view centred, no button held.
JOYINFOEX PlatformRestingJoystick();
