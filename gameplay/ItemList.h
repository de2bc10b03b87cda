// The dropped missile items in drop order; the item pass removes them when
// they are picked up or have fallen below the screen, and an item deleted
// with its stage leaves it.
#pragma once

#include <vector>

class CStockItem;

extern std::vector<CStockItem*> g_ItemList;
