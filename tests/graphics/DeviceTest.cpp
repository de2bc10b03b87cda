// The device wrapper: creation, the fixed states, frames and device loss.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "DeviceTestWindow.h"
#include "TestTempPath.h"
#include "graphics/ScreenQuad.h"

namespace {

// Exercises the device wrapper through the global g_DirectX8 and the static members of CDirectX8,
// which these tests share. The DeviceTest cases get a window and a started device from their
// fixture, then read results back as device states, matrices or pixels. The DeviceInitTest cases
// go without it: one starts a wrapper on a null window, the others run the game as a child process
// and judge its exit status, error text or screenshots. Frames are bracketed by BeginRender and
// EndRender, whose result of 1 or 0 tells whether the frame went ahead.
class DeviceTest : public DeviceTestWindow {};

DWORD RenderState(D3DRENDERSTATETYPE state) {
    // GetRenderState's result is not checked; if the call leaves the value untouched, this pattern
    // matches no expected state and the comparison fails.
    DWORD value = 0xDEADBEEF;
    CDirectX8::s_device->GetRenderState(state, &value);
    return value;
}

void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected) {
    // The matrix is walked as 16 consecutive floats from _11, row by row, so a failure at element
    // 14 means _43 (row 14 / 4 = 3, column 14 % 4 = 2, counted from 0).
    for (int i = 0; i < 16; ++i) EXPECT_NEAR((&actual._11)[i], (&expected._11)[i], 1e-5f) << "element " << i;
}

D3DXMATRIX DefaultProjection() {
    D3DXMATRIX projection;
    // 0.785398 is a quarter of pi, a 45 degree field of view; the near plane is at 3 and the far
    // plane at 500. Both Init and the reset after a device loss are held to this matrix.
    D3DXMatrixPerspectiveFovLH(&projection, 0.785398f, 640.0f / 480.0f, 3.0f, 500.0f);
    return projection;
}

TEST_F(DeviceTest, InitSetsTheFixedStatesCameraAndDefaultProjection) {
    ASSERT_NE(CDirectX8::s_device, nullptr);
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), DWORD(D3DCULL_CCW));
    EXPECT_EQ(RenderState(D3DRS_ZENABLE), DWORD(D3DZB_TRUE));
    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), DWORD(TRUE));
    EXPECT_EQ(RenderState(D3DRS_ALPHATESTENABLE), DWORD(TRUE));
    EXPECT_EQ(RenderState(D3DRS_AMBIENT), 0x44444444u);
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), DWORD(TRUE));
    EXPECT_EQ(CDirectX8::s_presentParams.BackBufferWidth, 640u);
    EXPECT_EQ(CDirectX8::s_presentParams.AutoDepthStencilFormat, D3DFMT_D16);

    D3DXVECTOR3 eye(0, 3, -3), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    ExpectMatrixNear(CDirectX8::s_view, view);
    ExpectMatrixNear(CDirectX8::s_projection, DefaultProjection());
    D3DMATRIX onDevice;
    CDirectX8::s_device->GetTransform(D3DTS_PROJECTION, &onDevice);
    // Compares the device's own copy with the static one, so a matrix that was stored but never
    // sent to the device fails here.
    ExpectMatrixNear(onDevice, CDirectX8::s_projection);
}

TEST_F(DeviceTest, SetViewAndProjectionReachTheDevice) {
    // The nine numbers are eye, target and up vector in that order, matching the three vectors
    // below.
    g_DirectX8.SetView(1, 2, 3, 0, 0, 10, 0, 1, 0);
    D3DXVECTOR3 eye(1, 2, 3), at(0, 0, 10), up(0, 1, 0);
    D3DXMATRIX view;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    ExpectMatrixNear(CDirectX8::s_view, view);
    D3DMATRIX onDevice;
    CDirectX8::s_device->GetTransform(D3DTS_VIEW, &onDevice);
    ExpectMatrixNear(onDevice, view);

    // Takes the field of view, near and far planes only; the aspect ratio stays that of the 640 x
    // 480 back buffer.
    g_DirectX8.SetProjection(1.0f, 1.0f, 100.0f);
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, 1.0f, 640.0f / 480.0f, 1.0f, 100.0f);
    ExpectMatrixNear(CDirectX8::s_projection, projection);
}

TEST_F(DeviceTest, FrameClearsToBlackAndPresentsForTheScreenshot) {
    ASSERT_EQ(g_DirectX8.BeginRender(), 1);
    // Fills the first frame with a colour other than black, so that the black pixel in the second
    // frame can only come from a new clear.
    DrawScreenFill(0xFF102030);
    ASSERT_EQ(g_DirectX8.EndRender(), 1);
    ASSERT_EQ(g_DirectX8.BeginRender(), 1);
    EXPECT_EQ(Pixel(320, 240), 0xFF000000u);  // cleared again

    std::string path = TestTempPath("device_shot.png");
    EXPECT_EQ(g_DirectX8.SaveScreenshot(path.c_str()), 1);  // the frame presented before
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    std::remove(path.c_str());
    // A path that cannot be written gives 0 and does not throw.
    EXPECT_EQ(g_DirectX8.SaveScreenshot("/nonexistent-dir/shot.png"), 0);
    g_DirectX8.EndRender();
}

TEST_F(DeviceTest, NoScreenshotBeforeTheFirstPresent) {
    EXPECT_EQ(g_DirectX8.SaveScreenshot(TestTempPath("none.png").c_str()), 0);
}

TEST_F(DeviceTest, LostDeviceSkipsFramesUntilItIsResetWithTheDefaultProjection) {
    // The projection and the cull mode are moved off their defaults first; otherwise the checks
    // after the reset would pass even if nothing had been restored.
    g_DirectX8.SetProjection(1.2f, 1.0f, 50.0f);  // a scene's own
    CDirectX8::s_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

    SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(g_DirectX8.BeginRender(), 0);
    EXPECT_EQ(g_DirectX8.EndRender(), 0);
    // A second pair of calls shows that the device stays lost from frame to frame while the window
    // is minimised.
    EXPECT_EQ(g_DirectX8.BeginRender(), 0);
    EXPECT_EQ(g_DirectX8.EndRender(), 0);

    SendWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(g_DirectX8.BeginRender(), 0);  // resets: this frame is not drawn
    EXPECT_EQ(g_DirectX8.EndRender(), 0);    // and not presented
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), DWORD(D3DCULL_CCW));
    ExpectMatrixNear(CDirectX8::s_projection, DefaultProjection());

    EXPECT_EQ(g_DirectX8.BeginRender(), 1);
    EXPECT_EQ(g_DirectX8.EndRender(), 1);
}

TEST_F(DeviceTest, FrameAbandonedByAnErrorDoesNotBlockTheNext) {
    ASSERT_EQ(g_DirectX8.BeginRender(), 1);
    // ... a message text was thrown here: EndRender never ran.
    EXPECT_EQ(g_DirectX8.BeginRender(), 1);
    EXPECT_EQ(g_DirectX8.EndRender(), 1);
}

TEST(DeviceInitTest, NoDeviceForAnUnknownWindowIsReported) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);  // for the display mode
    // The wrapper is a local object, but s_device is static, so the checks below see the state
    // shared with g_DirectX8.
    CDirectX8 directX;
    try {
        directX.Init(nullptr);
        ADD_FAILURE() << "Init did not throw";
    } catch (const char* text) {
        // Init reports failure by throwing a string literal; an exception of another type would
        // pass this handler and fail the test.
        EXPECT_STREQ(text, "Failed CDirectX8::Init CreateDevice");
    }
    // Release has to cope with an Init that did not finish, and the frame calls after it return 0
    // instead of using the null device.
    directX.Release();
    EXPECT_EQ(CDirectX8::s_device, nullptr);
    EXPECT_EQ(directX.BeginRender(), 0);
    EXPECT_EQ(directX.EndRender(), 0);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A machine whose OpenGL stops short of 3.3 gets no device of any kind: the
// game says so and stops.
TEST(DeviceInitTest, WithoutOpenGl33TheGameReportsCreateDevice) {
    std::string errors = TestTempPath("no_gl33.txt");
    // The paths stand in single quotes so that the shell keeps any spaces in them, and 2> collects
    // the game's error output for the search below.
    std::string command =
        std::string("MESA_GL_VERSION_OVERRIDE=3.2 '") + ZD_EXE + "' --headless --frames 3 2>'" + errors + "'";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
    // 256, which is the number a failure prints here. WIFEXITED comes first because WEXITSTATUS
    // means nothing for a process ended by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::ifstream file(errors);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Failed CDirectX8::Init CreateDevice"), std::string::npos) << text;
    std::remove(errors.c_str());
}

std::string ReadWhole(const std::string& path) {
    // A file that cannot be opened reads as an empty string, without an error.
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// In 30 FPS mode odd frames are not drawn; their screenshot is the picture
// presented before. The opening film moves on from frame to frame.
TEST(DeviceInitTest, UndrawnFrameScreenshotIsTheLastPicturePresented) {
    std::string base = TestTempPath("fps30_");
    std::string command = std::string("'") + ZD_EXE + "' --headless --fps30 --seed 1 --frames 303";
    // Adds one option per frame, its value being the frame number, a colon and the file to write.
    // 300 and 302 are even and so drawn; 301 between them is not.
    for (int frame : {300, 301, 302})
        command += " --screenshot '" + std::to_string(frame) + ":" + base + std::to_string(frame) + ".png'";
    int status = std::system((command + " 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::string drawn = ReadWhole(base + "300.png"), undrawn = ReadWhole(base + "301.png");
    std::string next = ReadWhole(base + "302.png");
    // Without this check, two missing screenshots would compare equal below.
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(undrawn, drawn);
    // Shows that the picture does change between drawn frames, so the match of 300 and 301 is not
    // just a still scene.
    EXPECT_NE(next, drawn);
    for (int frame : {300, 301, 302}) std::remove((base + std::to_string(frame) + ".png").c_str());
}

}  // namespace
