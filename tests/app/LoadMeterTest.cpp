// The load meter's two bars follow the previous frame's share of the interval.
#include <gtest/gtest.h>

#include "DeviceTestWindow.h"
#include "app/CLoadMeter.h"
#include "app/FrameTimer.h"
#include "framework/CCharacterManager.h"

namespace {

class LoadMeterTest : public DeviceTestWindow {
  protected:
    void SetUp() override {
        DeviceTestWindow::SetUp();
        ASSERT_EQ(g_DirectX8.BeginRender(), 1);
    }
    void TearDown() override {
        g_DirectX8.EndRender();
        g_FrameSlack = 0;
        g_FrameInterval = 0;
        DeviceTestWindow::TearDown();
    }
};

const uint32_t RED = 0xFFFF0000u, BLUE = 0xFF0000FFu, BLACK = 0xFF000000u;

TEST_F(LoadMeterTest, RedShowsTheUsedShareFromTheTopAndBlueTheRest) {
    struct Case {
        int64_t slack;
        int redRows;  // pixel rows from the top drawn red; the rest blue
    };
    const Case cases[] = {
        {8333, 240},    // half the interval left: the red bar is 240 pixels
        {16667, 0},     // nothing used: all blue
        {0, 480},       // all used: all red
        {-16667, 480},  // late: the red bar reaches below the screen
    };
    CLoadMeter* meter = new CLoadMeter;  // owned by the live-object list
    for (const Case& c : cases) {
        CDirectX8::s_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
        g_FrameInterval = 16667;
        g_FrameSlack = c.slack;
        EXPECT_EQ(meter->Render(), 1);
        for (int y : {0, c.redRows - 1, c.redRows, 479}) {
            if (y < 0 || y > 479) continue;
            EXPECT_EQ(Pixel(0, y), y < c.redRows ? RED : BLUE) << "slack " << c.slack << " row " << y;
            EXPECT_EQ(Pixel(4, y), y < c.redRows ? RED : BLUE) << "slack " << c.slack << " row " << y;
        }
        EXPECT_EQ(Pixel(5, 100), BLACK);  // five pixels wide
    }
    CCharacterManager().DeleteAll();
}

}  // namespace
