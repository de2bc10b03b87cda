// The spinning missile-stock pick-up a destroyed enemy leaves behind: it rises, slows and falls
// ever faster until the item pass picks it up or drops it. Deleted with its stage, it leaves
// the item list, so the list never names a deleted item.
#pragma once

#include "framework/CCharacter.h"

class CStockItem : public CCharacter {
  public:
    CStockItem(float x, float y, float z);
    ~CStockItem() override;
    int Move() override;
    int Render() override;

    float m_x, m_y, m_z;
    float m_vx, m_vy;
};
