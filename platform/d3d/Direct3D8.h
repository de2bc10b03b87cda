// The Direct3D object: display mode queries and device creation on the game
// window.
#pragma once

#include "d3d/d3d8.h"

class Direct3D8 : public IDirect3D8 {
  public:
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) override;

  private:
    ~Direct3D8() override = default;

    ULONG m_refs = 1;
};
