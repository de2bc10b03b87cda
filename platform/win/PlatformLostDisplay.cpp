#include <SDL.h>

#include "PlatformWindowList.h"

#if defined(ZD_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

namespace {

int EndAtOnce(Display*) {
    std::fprintf(stderr, "zephyrdash: the connection to the display was lost\n");
    _exit(1);
}

}  // namespace

void PlatformEndWhenTheDisplayIsLost() {
    if (SDL_strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") == 0)
        XSetIOErrorHandler(EndAtOnce);
}
#else
// Other displays end the program their own way.
void PlatformEndWhenTheDisplayIsLost() {}
#endif
