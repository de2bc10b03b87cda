// A device on a hidden SDL window of the offscreen driver, for tests that
// draw and read the pixels back.
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "TestPicture.h"
#include "d3d/d3d8.h"
#include "d3d/d3d8ext.h"
#include "graphics/ScreenQuad.h"

// The framebuffer being read, width x height from its bottom-left corner, as a picture with its
// rows from the top.
inline TestPicture ReadFramebuffer(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    TestPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                picture.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] =
                    rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4 + c];
    return picture;
}

class D3DTestWindow {
  public:
    explicit D3DTestWindow(Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN, int width = 640,
                           int height = 480) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        m_window = SDL_CreateWindow("device test", 0, 0, width, height, flags);
    }
    ~D3DTestWindow() {
        if (m_window) SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    D3DTestWindow(const D3DTestWindow&) = delete;
    D3DTestWindow& operator=(const D3DTestWindow&) = delete;

    SDL_Window* Window() const { return m_window; }

    // What the last present put into the window, all of its drawable size.
    TestPicture ReadWindow() const {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(m_window, &width, &height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return ReadFramebuffer(width, height);
    }

    // What SDL reports when the user minimises or restores the window.
    void Send(Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(m_window);
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }

  private:
    SDL_Window* m_window = nullptr;
};

// The game's presentation: 640 x 480 with a 16-bit depth buffer.
inline D3DPRESENT_PARAMETERS GamePresentParameters() {
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 640;
    params.BackBufferHeight = 480;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.SwapEffect = D3DSWAPEFFECT_COPY;
    params.EnableAutoDepthStencil = TRUE;
    params.AutoDepthStencilFormat = D3DFMT_D16;
    return params;
}

// A device presenting into a hidden window, 640 x 480 unless another size is asked for.
class D3DTestDevice : public D3DTestWindow {
  public:
    explicit D3DTestDevice(int width = 640, int height = 480)
        : D3DTestWindow(SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN, width, height) {
        D3DPRESENT_PARAMETERS params = GamePresentParameters();
        D3DCreateDeviceOnSdlWindow(Window(), &params, &m_device);
    }
    ~D3DTestDevice() {
        if (m_device) m_device->Release();
    }

    IDirect3DDevice8* Device() const { return m_device; }

    // The pixel at (x, y) of the device's target, y downwards, as 0xAARRGGBB,
    // with every draw made so far on it.
    static uint32_t ReadPixel(IDirect3DDevice8* device, int x, int y) {
        D3DFlushDrawing(device);
        uint8_t rgba[4] = {};
        glReadPixels(x, 479 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (uint32_t(rgba[3]) << 24) | (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
    }
    // The whole target as drawn so far.
    static TestPicture ReadPicture() { return ReadFramebuffer(640, 480); }

  private:
    IDirect3DDevice8* m_device = nullptr;
};

// The game's screen vertex (D3DFVF_XYZRHW | DIFFUSE | TEX1).
const DWORD SCREEN_FVF = SCREEN_VERTEX_FVF;
