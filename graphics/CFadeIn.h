// A fade in from black over 63 frames, drawn over everything else.
#pragma once

#include "framework/CCharacter.h"

class CFadeIn : public CCharacter {
  public:
    CFadeIn();
    int Render() override;
};
