#include "d3d/Direct3D8.h"

#include <SDL.h>

#include "PlatformConfig.h"
#include "d3d/Direct3DDevice8.h"
#include "d3d/d3d8ext.h"
#include "win/PlatformWindow.h"

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    return new Direct3D8();
}

HRESULT D3DCreateDeviceOnSdlWindow(SDL_Window* window, D3DPRESENT_PARAMETERS* params,
                                   IDirect3DDevice8** device) {
    return Direct3DDevice8::Create(window, params, device);
}

HRESULT D3DSavePresentedPicture(IDirect3DDevice8* device, const char* pngPath) {
    // The cast gives null for a null pointer as well as for another implementation, so both end in
    // D3DERR_INVALIDCALL.
    Direct3DDevice8* ours = dynamic_cast<Direct3DDevice8*>(device);
    return ours ? ours->SavePresentedPicture(pngPath) : D3DERR_INVALIDCALL;
}

BOOL D3DTakePresentWait(IDirect3DDevice8* device, DWORD* waitMicroseconds) {
    Direct3DDevice8* ours = dynamic_cast<Direct3DDevice8*>(device);
    const int64_t waited = ours ? ours->TakePresentWait() : 0;
    if (waitMicroseconds) *waitMicroseconds = static_cast<DWORD>(waited);
    return ours && ours->PresentationPaces() ? TRUE : FALSE;
}

HRESULT D3DGetDrawCounters(IDirect3DDevice8* device, uint64_t* draws, uint64_t* streamedBytes) {
    Direct3DDevice8* ours = dynamic_cast<Direct3DDevice8*>(device);
    if (!ours || !draws || !streamedBytes) return D3DERR_INVALIDCALL;
    ours->GetDrawCounters(draws, streamedBytes);
    return D3D_OK;
}

HRESULT D3DTakeShadedFragments(IDirect3DDevice8* device, uint64_t* fragments) {
    Direct3DDevice8* ours = dynamic_cast<Direct3DDevice8*>(device);
    if (!ours || !fragments) return D3DERR_INVALIDCALL;
    return ours->TakeShadedFragments(fragments) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT D3DFlushDrawing(IDirect3DDevice8* device) {
    Direct3DDevice8* ours = dynamic_cast<Direct3DDevice8*>(device);
    if (!ours) return D3DERR_INVALIDCALL;
    ours->FlushScreenDraws();
    return D3D_OK;
}

HRESULT D3DSetScissorRect(IDirect3DDevice8* device, const RECT* rect) {
    Direct3DDevice8* ours = dynamic_cast<Direct3DDevice8*>(device);
    if (!ours || (rect && (rect->right < rect->left || rect->bottom < rect->top))) return D3DERR_INVALIDCALL;
    ours->SetScissorRect(rect);
    return D3D_OK;
}

ULONG Direct3D8::AddRef() { return ++m_refs; }

ULONG Direct3D8::Release() {
    // Kept in a local because m_refs is gone once the object has deleted itself.
    ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
}

HRESULT Direct3D8::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    SDL_DisplayMode desktop;
    // The adapter number serves directly as SDL's display index.
    if (!mode || SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &desktop) != 0)
        return D3DERR_NOTAVAILABLE;
    mode->Width = static_cast<UINT>(desktop.w);
    mode->Height = static_cast<UINT>(desktop.h);
    mode->RefreshRate = static_cast<UINT>(desktop.refresh_rate);
    mode->Format = D3DFMT_X8R8G8B8;
    return D3D_OK;
}

// HAL or REF and every vertex-processing choice give the same OpenGL device; a run that
// draws nothing gets the null device instead.
HRESULT Direct3D8::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    // params may still be null here; only Direct3DDevice8::Create refuses that.
    SDL_Window* window =
        PlatformSdlWindow(params && params->hDeviceWindow ? params->hDeviceWindow : focusWindow);
    if (adapter != D3DADAPTER_DEFAULT || !window) return D3DERR_INVALIDCALL;
    // Decided after the window check, so a run that draws nothing still needs a window.
    if (GetPlatformConfig().noDraw) return D3DCreateNullDevice(device);
    return Direct3DDevice8::Create(window, params, device);
}
