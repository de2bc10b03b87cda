#include "app/CLoadMeter.h"

#include "app/FrameTimer.h"
#include "framework/DrawPriority.h"
#include "graphics/CDirectX8.h"
#include "graphics/ScreenQuad.h"

CLoadMeter* g_LoadMeter = nullptr;

CLoadMeter::CLoadMeter() { SetPriority(PRIORITY_LOAD_METER); }

CLoadMeter::~CLoadMeter() {
    // Compares first, so a meter destroyed after a newer one was shown does not clear the newer
    // one's pointer.
    if (g_LoadMeter == this) g_LoadMeter = nullptr;
}

// Red from the top for the share of the frame interval the previous frame's
// work used, blue below it for the rest.
int CLoadMeter::Render() {
    if (!CDirectX8::s_device) return 1;
    float load = static_cast<float>(static_cast<double>(g_FrameSlack) / static_cast<double>(g_FrameInterval));
    float h = static_cast<float>((1.0 - load) * 480.0);
    const ScreenVertex used[4] = {
        MakeScreenVertex(0, 0, 0xFFFF0000, 0, 0), MakeScreenVertex(5, 0, 0xFFFF0000, 0, 0),
        MakeScreenVertex(5, h, 0xFFFF0000, 0, 0), MakeScreenVertex(0, h, 0xFFFF0000, 0, 0)};
    const ScreenVertex left[4] = {
        MakeScreenVertex(0, h, 0xFF0000FF, 0, 0), MakeScreenVertex(5, h, 0xFF0000FF, 0, 0),
        MakeScreenVertex(5, 480, 0xFF0000FF, 0, 0), MakeScreenVertex(0, 480, 0xFF0000FF, 0, 0)};
    DrawScreenQuad(used, nullptr);
    DrawScreenQuad(left, nullptr);
    return 1;
}

void ToggleLoadMeter() {
    if (g_LoadMeter) {
        g_LoadMeter->Kill();
        g_LoadMeter = nullptr;
    } else {
        g_LoadMeter = new CLoadMeter;
    }
}
