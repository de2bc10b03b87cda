// The spinning missile-stock pick-up a destroyed enemy leaves behind: it rises, slows and falls
// ever faster until the item pass picks it up or drops it.
#pragma once

#include "framework/CCharacter.h"

class CStockItem : public CCharacter {
  public:
    CStockItem(float x, float y, float z);
    int Move() override;
    int Render() override;

    float m_x, m_y, m_z;
    float m_vx, m_vy;
};
