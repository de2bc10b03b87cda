#include "gameplay/ItemList.h"

// Holds plain pointers: removing an entry does not delete the item.
std::vector<CStockItem*> g_ItemList;
