// Icons are 16-colour BMP files loaded once, on the first LoadIconA, and
// kept for the program's lifetime as Windows keeps loaded resources.
#include "win/PlatformIcon.h"

#include <SDL.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlatformImageCheck.h"
#include "PlatformPath.h"

namespace {

constexpr Uint32 TRANSPARENT_INDEX = 0;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

struct IconResource {
    std::string gamePath;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
};

std::map<int, IconResource>& Icons() {
    static std::map<int, IconResource> icons;
    return icons;
}

// No icon is larger than this on either side.
constexpr size_t ICON_MAX_SIDE = 256;

// A picture larger than an icon, or whose header claims more pixels than its
// file holds, is refused before it is read.
SDL_Surface* Load(const std::string& gamePath) {
    std::ifstream file(PlatformResolvePath(gamePath.c_str()), std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    size_t width = 0, height = 0;
    if (bytes.empty() || bytes.size() > INT_MAX || !PlatformImageClaimedSize(bytes, width, height) ||
        width > ICON_MAX_SIDE || height > ICON_MAX_SIDE ||
        PlatformImageClaimsMorePixelsThanItHolds(bytes, width, height))
        return nullptr;
    SDL_Surface* surface =
        SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (surface && surface->format->palette) SDL_SetColorKey(surface, SDL_TRUE, TRANSPARENT_INDEX);
    return surface;
}

}  // namespace

void PlatformRegisterIcon(int resourceId, const char* gamePath) {
    Icons()[resourceId] = IconResource{gamePath ? gamePath : "", nullptr};
}

// A missing or unreadable picture gives no icon, as a missing resource does.
HICON LoadIconA(HINSTANCE, LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    const auto found = Icons().find(static_cast<int>(reinterpret_cast<uintptr_t>(name)));
    if (found == Icons().end()) return nullptr;
    IconResource& icon = found->second;
    if (!icon.surface) icon.surface.reset(Load(icon.gamePath));
    return icon.surface.get();
}

SDL_Surface* PlatformProgramIcon() {
    if (Icons().empty()) return nullptr;
    return PlatformIconSurface(LoadIconA(nullptr, MAKEINTRESOURCEA(Icons().begin()->first)));
}

SDL_Surface* PlatformIconSurface(HICON icon) {
    for (const auto& entry : Icons())
        if (icon && entry.second.surface.get() == icon) return entry.second.surface.get();
    return nullptr;
}
