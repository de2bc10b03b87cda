// Turns the game's data paths (".\data\sound\shot.wav", backslashes,
// relative to the working directory) into host paths under the data root.
#pragma once

#include <string>

// The host path for a game path. When the exact name does not exist, each
// component is matched without regard to case; when that finds nothing
// either, the exact-case path is returned so the caller's open fails.
std::string PlatformResolvePath(const char* gamePath);
