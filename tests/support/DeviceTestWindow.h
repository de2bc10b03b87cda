// A game window from the window layer with g_DirectX8 started on it, for the
// graphics tests that draw through the device and read pixels back.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "PlatformConfig.h"
#include "TestDevice.h"
#include "TestWindow.h"
#include "graphics/CDirectX8.h"
#include "win/windows.h"

class DeviceTestWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        m_window = OpenTestWindow("DeviceTestClass", "Device test", DefWindowProcA);
        ASSERT_NE(m_window, nullptr);
        ASSERT_EQ(g_DirectX8.Init(m_window), 1);
    }

    void TearDown() override {
        g_DirectX8.Release();
        if (m_window) DestroyWindow(m_window);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        GetPlatformConfig().headless = false;
    }

    // What SDL reports when the user minimises or restores the window; the device sees it as it is
    // queued, so it is taken off the queue again.
    void SendWindowEvent(Uint8 windowEvent) {
        PushTestWindowEvent(m_window, windowEvent);
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }

    // The pixel at (x, y) of the picture being drawn, y downwards, as 0xAARRGGBB
    // (alpha forced to 0xFF: the screen has none).
    static uint32_t Pixel(int x, int y) {
        return 0xFF000000u | D3DTestDevice::ReadPixel(CDirectX8::s_device, x, y);
    }

    HWND m_window = nullptr;
};
