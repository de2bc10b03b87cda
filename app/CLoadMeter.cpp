#include "app/CLoadMeter.h"

CLoadMeter* g_LoadMeter = nullptr;

CLoadMeter::CLoadMeter() { SetPriority(LOAD_METER_PRIORITY); }

CLoadMeter::~CLoadMeter() {
    if (g_LoadMeter == this) g_LoadMeter = nullptr;
}

int CLoadMeter::Render() { return 1; }  // drawing comes with the device's screen-space quads

void ToggleLoadMeter() {
    if (g_LoadMeter) {
        g_LoadMeter->Kill();
        g_LoadMeter = nullptr;
    } else {
        g_LoadMeter = new CLoadMeter;
    }
}
