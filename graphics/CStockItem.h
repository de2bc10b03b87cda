// The spinning missile-stock pick-up a destroyed enemy leaves behind: it rises, slows and falls
// ever faster until the item pass picks it up or drops it. Deleted with its stage, it leaves
// the item list, so the list never names a deleted item.
#pragma once

#include <vector>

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

// The dropped missile items in drop order; the item pass removes them when they are picked up or
// have fallen below the screen, and an item deleted with its stage leaves it.
extern std::vector<CStockItem*> g_ItemList;
