// The missile-stock icons along the bottom left of the screen. The item pass
// creates one every frame; each lives two frames.
#pragma once

#include "framework/CCharacter.h"

class CStockDisplay : public CCharacter {
  public:
    explicit CStockDisplay(int count);
    int Render() override;

    int m_count;
};
