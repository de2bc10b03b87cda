/*
 * Saves the picture under a dated name not yet taken when a screenshot key is pressed. OnKey does
 * nothing until Enable has been called, while Save works without it. A failure is told on stderr
 * and gives an empty path.
 */
#include "app/CScreenshots.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "PlatformUserFiles.h"
#include "graphics/CDirectX8.h"
#include "win/windows.h"

CScreenshots g_Screenshots;

namespace {

// "2026-12-18_20-30-15.png", or "..._20-30-15-2.png" for the second one in that second.
std::string FreeName(const std::string& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y-%m-%d_%H-%M-%S", &local);
    for (int n = 1;; ++n) {
        const std::string path = folder + "/" + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
        struct stat info;
        if (stat(path.c_str(), &info) != 0) return path;
    }
}

}  // namespace

void CScreenshots::Enable(const std::vector<int>& keys) {
    m_enabled = true;
    m_keys = keys;
}

void CScreenshots::OnKey(int vk) {
    if (m_enabled && (vk == VK_SNAPSHOT || std::find(m_keys.begin(), m_keys.end(), vk) != m_keys.end()))
        Save(PlatformScreenshotFolder());
}

std::string CScreenshots::Save(const std::string& folder) {
    std::string error;
    // The folder has to exist before a name is looked for in it and the file is written.
    if (!PlatformMakeFolders(folder, error)) {
        std::fprintf(stderr, "zephyrdash: cannot save a screenshot: %s\n", error.c_str());
        return "";
    }
    const std::string path = FreeName(folder);
    if (!g_DirectX8.SaveScreenshot(path.c_str())) {
        std::fprintf(stderr, "zephyrdash: cannot save the screenshot %s\n", path.c_str());
        return "";
    }
    std::printf("%s\n", path.c_str());
    // Flushed so the path shows at once even when stdout is a pipe or a file, which is buffered in
    // blocks.
    std::fflush(stdout);
    return path;
}
