// The load meter (F3): a bar at the left edge showing how much of the frame
// interval the previous frame's work used, red for the used share, blue for
// the rest. Drawn after every other character.
#pragma once

#include "framework/CCharacter.h"

class CLoadMeter : public CCharacter {
  public:
    CLoadMeter();
    ~CLoadMeter() override;
    int Render() override;
};

// The meter while it is shown; cleared when it is deleted by any path.
extern CLoadMeter* g_LoadMeter;

// F3: hides the meter when it is shown, otherwise shows a new one.
void ToggleLoadMeter();
