// The legacy window name of an X11 window, written again from the UTF-8
// title as X's own text conversion makes it: Latin-1 where it can, compound
// text (which carries Japanese) where it cannot.
#include <SDL.h>
#include <SDL_syswm.h>

#include "PlatformWindowList.h"

#if defined(ZD_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

void PlatformSetLegacyWindowName(SDL_Window* window, const char* utf8) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !utf8 || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    char* texts[] = {const_cast<char*>(utf8)};
    XTextProperty name{};
    if (Xutf8TextListToTextProperty(info.info.x11.display, texts, 1, XStdICCTextStyle, &name) != Success)
        return;
    XSetWMName(info.info.x11.display, info.info.x11.window, &name);
    XFree(name.value);
}
#else
// Without X11 there is no legacy name to mend.
void PlatformSetLegacyWindowName(SDL_Window*, const char*) {}
#endif
