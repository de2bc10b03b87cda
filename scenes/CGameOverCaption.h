// "GAME OVER" in the middle of the screen for 1325 frames.
#pragma once

#include "framework/CCharacter.h"

class CGameOverCaption : public CCharacter {
  public:
    CGameOverCaption();
    int Render() override;
};
