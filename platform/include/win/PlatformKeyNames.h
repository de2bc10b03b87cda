// Keys and controller buttons by the names a player writes in the settings.
#pragma once

#include <string>

// The virtual key of an SDL key name ("Z", "Left", "Keypad 6", "Space",
// "Print Screen"), without regard to case; 0 when the name is unknown or the
// key has no virtual key.
int PlatformVirtualKeyFromName(const std::string& name);
// The button of an SDL game controller button name ("a", "b", "start",
// "leftshoulder"); -1 when unknown.
int PlatformControllerButtonFromName(const std::string& name);
