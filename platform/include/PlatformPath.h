// Turns the game's data paths (".\data\sound\shot.wav", backslashes,
// relative to the working directory) into host paths under the data root.
#pragma once

#include <string>

// The host path for a game path. When the exact name does not exist, each
// component is matched without regard to case; when that finds nothing
// either, the exact-case path is returned so the caller's open fails.
std::string PlatformResolvePath(const char* gamePath);

// Chooses the data root, the folder holding data/: `requested` when given,
// else the working directory, else the executable's folder, else (for the
// program in its build tree) the source tree, else the install prefix's
// share/zephyrdash (found from the executable's folder, then the prefix the
// build was configured for). A folder counts only when its data/ holds the
// game's content, so a stray data/ folder is passed over.
// False with a message naming every folder it looked in.
bool PlatformFindDataRoot(const std::string& requested, std::string& root, std::string& error);
