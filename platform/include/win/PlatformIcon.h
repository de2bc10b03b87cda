// Icon resources: the program registers the image file of each icon id
// before LoadIconA asks for it (they take the place of compiled resources).
#pragma once

#include "windows.h"

struct SDL_Surface;

// `gamePath` is a data path as the game writes them (".\data\...bmp"); the
// picture's colour index 0 is transparent.
void PlatformRegisterIcon(int resourceId, const char* gamePath);
// The picture behind an icon handle from LoadIconA, or null.
SDL_Surface* PlatformIconSurface(HICON icon);
// The program's own icon, as the desktop shows it for a window without a
// class icon (a dialog): the picture of the icon with the lowest id, or null.
SDL_Surface* PlatformProgramIcon();
