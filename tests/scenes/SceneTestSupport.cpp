#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "PlatformConfig.h"
#include "app/CInput.h"
#include "framework/CCharacter.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFont.h"
#include "win/PlatformInputOverride.h"
#include "win/windows.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>

#include "TestTempPath.h"
#pragma GCC diagnostic pop

namespace {

LRESULT TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenWindow() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = TestWindowProc;
    wc.lpszClassName = "SceneTests";
    RegisterClassExA(&wc);
    return CreateWindowExA(0, "SceneTests", "Scene tests", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

void StartSceneDevice() {
    static bool started = false;
    if (started) return;
    started = true;
    GetPlatformConfig().headless = true;
    HWND window = OpenWindow();
    ASSERT_NE(window, nullptr);
    g_DirectX8.Init(window);
    try {
        g_Font.Create();
    } catch (const char*) {
        // Tests that read glyphs need the font file; the others draw nothing where text goes.
    }
}

void SetStartButton(bool held) {
    BYTE keys[256];
    std::memset(keys, 0, sizeof(keys));
    if (held) keys['Z'] = 0x80;
    PlatformOverrideKeyboard(keys);
    g_Input.Update();
}

void MoveCharacters() { CCharacterManager().MoveAll(); }

void DrawCharacters() {
    g_DirectX8.BeginRender();
    CCharacterManager().RenderAll();
    g_DirectX8.EndRender();
}

void DeleteCharacters() { CCharacterManager().DeleteAll(); }

int CountCharacters() { return static_cast<int>(CCharacterManager::CharacterList.size()); }

int ScreenPixels::Red(int x, int y) const { return rgb.empty() ? -1 : rgb[(y * width + x) * 3]; }
int ScreenPixels::Green(int x, int y) const { return rgb.empty() ? -1 : rgb[(y * width + x) * 3 + 1]; }
int ScreenPixels::Blue(int x, int y) const { return rgb.empty() ? -1 : rgb[(y * width + x) * 3 + 2]; }

ScreenPixels ReadScreen() {
    ScreenPixels pixels;
    const std::string path = TestTempPath("scene_screen.png");
    if (!g_DirectX8.SaveScreenshot(path.c_str())) return pixels;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &pixels.width, &pixels.height, &channels, 3);
    if (!data) return pixels;
    pixels.rgb.assign(data, data + pixels.width * pixels.height * 3);
    stbi_image_free(data);
    return pixels;
}
