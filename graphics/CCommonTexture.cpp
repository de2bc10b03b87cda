#include "graphics/CCommonTexture.h"

#include <algorithm>

#include "graphics/TexelBox.h"
#include "graphics/TextureLoad.h"

namespace {

// A box of texels of the area and its rim, with the rim's columns and rows taken to the area's
// own sides that are drawn next to them.
RECT MoveRimIn(const RECT& box, const RECT& area) {
    if (IsEmptyBox(box) || IsEmptyBox(area)) return RECT{0, 0, 0, 0};
    return RECT{
        std::clamp(box.left, area.left, area.right - 1), std::clamp(box.top, area.top, area.bottom - 1),
        std::clamp(box.right, area.left + 1, area.right), std::clamp(box.bottom, area.top + 1, area.bottom)};
}

}  // namespace

IDirect3DTexture8* CCommonTexture::s_commonTexture = nullptr;
std::vector<std::pair<RECT, RECT>> CCommonTexture::s_litBoxes;

// Without the atlas the stage still plays; nothing shows where its pictures would be drawn.
int CCommonTexture::SetCommonTexture(const char* path) {
    s_litBoxes.clear();
    return LoadTextureOrReport(path, &s_commonTexture,
                               "FAILED CGame::SetCommonTexture D3DXCreateTextureFromFile[%s]");
}

IDirect3DTexture8* CCommonTexture::GetCommonTexture() { return s_commonTexture; }

RECT CCommonTexture::GetLitBox(const RECT& area) {
    for (const auto& [measured, lit] : s_litBoxes)
        if (SameBoxes(measured, area)) return lit;
    const RECT withRim = {area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
    const RECT lit = MoveRimIn(FindTexelBox(s_commonTexture, withRim, 0xFFFFFFFF), area);
    s_litBoxes.emplace_back(area, lit);
    return lit;
}

int CCommonTexture::ReleaseCommonTexture() {
    s_litBoxes.clear();
    if (s_commonTexture) {
        s_commonTexture->Release();
        s_commonTexture = nullptr;
    }
    return 1;
}
