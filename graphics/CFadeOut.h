// A fade to black over 127 frames, drawn over everything else; it stops just short of opaque.
#pragma once

#include "framework/CCharacter.h"

class CFadeOut : public CCharacter {
  public:
    CFadeOut();
    int Render() override;
};
