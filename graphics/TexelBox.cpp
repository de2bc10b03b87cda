#include "graphics/TexelBox.h"

RECT FindTexelBox(IDirect3DTexture8* texture, const RECT& area, DWORD mask) {
    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT locked;
    if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0 ||
        FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
        return area;
    RECT box = {0, 0, 0, 0};
    for (LONG y = area.top; y < area.bottom; ++y) {
        const DWORD* row =
            reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) +
                                           Wrapped(y, static_cast<LONG>(desc.Height)) * locked.Pitch);
        for (LONG x = area.left; x < area.right; ++x)
            if (row[Wrapped(x, static_cast<LONG>(desc.Width))] & mask)
                box = BoundBoxes(box, RECT{x, y, x + 1, y + 1});
    }
    texture->UnlockRect(0);
    return box;
}

LONG Wrapped(LONG value, LONG size) { return ((value % size) + size) % size; }
