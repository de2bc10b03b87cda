#include "graphics/CDirectX8.h"

#include "d3d/d3d8ext.h"

CDirectX8 g_DirectX8;

IDirect3D8* CDirectX8::s_d3d = nullptr;
IDirect3DDevice8* CDirectX8::s_device = nullptr;
// Kept after Init because Reset takes them again and SetProjection reads the back buffer size.
D3DPRESENT_PARAMETERS CDirectX8::s_presentParams = {};
D3DXVECTOR3 CDirectX8::s_eye(0.0f, 3.0f, -3.0f);
D3DXVECTOR3 CDirectX8::s_lookAt(0.0f, 0.0f, 0.0f);
D3DXVECTOR3 CDirectX8::s_up(0.0f, 1.0f, 0.0f);
D3DXMATRIX CDirectX8::s_view(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
D3DXMATRIX CDirectX8::s_projection(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);

namespace {

const float DEFAULT_FOV = 0.785398f;  // pi / 4
const float DEFAULT_NEAR = 3.0f;
const float DEFAULT_FAR = 500.0f;

struct DeviceChoice {
    D3DDEVTYPE type;
    DWORD vertexProcessing;
};

// Hardware first, then the reference rasteriser; the first that works is kept.
const DeviceChoice DEVICE_CHOICES[] = {
    {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
    {D3DDEVTYPE_HAL, D3DCREATE_MIXED_VERTEXPROCESSING},
    {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    {D3DDEVTYPE_REF, D3DCREATE_HARDWARE_VERTEXPROCESSING},
    {D3DDEVTYPE_REF, D3DCREATE_MIXED_VERTEXPROCESSING},
    {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
};

// Pairs a state with the text thrown when setting it fails, so one loop can still name the state.
struct StateSetting {
    D3DRENDERSTATETYPE state;
    DWORD value;
    const char* failure;
};

}  // namespace

int CDirectX8::Init(HWND window) {
    m_window = window;
    s_d3d = Direct3DCreate8(D3D_SDK_VERSION);
    if (!s_d3d) throw "Failed CDirectX8::Init Direct3DCreate8";
    D3DDISPLAYMODE mode;
    if (FAILED(s_d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)))
        throw "Failed CDirectX8::Init GetAdapterDisplayMode";

    s_presentParams = D3DPRESENT_PARAMETERS{};
    s_presentParams.BackBufferWidth = 640;
    s_presentParams.BackBufferHeight = 480;
    s_presentParams.BackBufferFormat = mode.Format;
    s_presentParams.BackBufferCount = 0;
    s_presentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
    s_presentParams.SwapEffect = D3DSWAPEFFECT_COPY;
    s_presentParams.hDeviceWindow = nullptr;
    s_presentParams.Windowed = FALSE;
    s_presentParams.EnableAutoDepthStencil = TRUE;
    s_presentParams.AutoDepthStencilFormat = D3DFMT_D16;
    s_presentParams.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    s_presentParams.FullScreen_RefreshRateInHz = 0;
    s_presentParams.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;

    for (const DeviceChoice& choice : DEVICE_CHOICES) {
        if (SUCCEEDED(s_d3d->CreateDevice(D3DADAPTER_DEFAULT, choice.type, m_window, choice.vertexProcessing,
                                          &s_presentParams, &s_device)))
            break;
        // Clears the pointer after each failed try, so the test after the loop sees null only when
        // all six choices failed.
        s_device = nullptr;
    }
    if (!s_device) throw "Failed CDirectX8::Init CreateDevice";

    // The camera has to be in place before InitDevice, which builds the view matrix from it.
    s_eye = D3DXVECTOR3(0.0f, 3.0f, -3.0f);
    s_lookAt = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    s_up = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
    InitDevice();
    return 1;
}

// Needs s_device and a filled s_presentParams. The view is rebuilt from the stored camera, but the
// projection starts from the defaults again, whatever SetProjection was given before.
int CDirectX8::InitDevice() {
    const StateSetting before[] = {
        {D3DRS_CULLMODE, D3DCULL_CCW, "Failed CDirectX8::Init SetRenderState[D3DRS_CULLMODE]"},
        {D3DRS_FILLMODE, D3DFILL_SOLID, "Failed CDirectX8::InitDevice SetRenderState[D3DRS_FILLMODE]"},
        {D3DRS_SHADEMODE, D3DSHADE_GOURAUD, "Failed CDirectX8::InitDevice SetRenderState[D3DRS_SHADEMODE]"},
        {D3DRS_ZENABLE, D3DZB_TRUE, "Failed CDirectX8::InitDevice SetRenderState[D3DRS_ZENABLE]"},
        {D3DRS_ALPHABLENDENABLE, TRUE, "Failed CDirectX8::InitDevice SetRenderState[D3DRS_ALPHABLENDENABLE]"},
        {D3DRS_ALPHATESTENABLE, TRUE, "Failed CDirectX8::InitDevice SetRenderState[D3DRS_ALPHATESTENABLE]"},
    };
    for (const StateSetting& s : before)
        if (FAILED(s_device->SetRenderState(s.state, s.value))) throw s.failure;
    s_device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    s_device->SetTextureStageState(0, D3DTSS_MAGFILTER, 0);
    s_device->SetTextureStageState(0, D3DTSS_MINFILTER, 0);
    // Each channel is 0x44, 68 of 255, so faces no light reaches keep about 27 percent of the
    // material's ambient colour.
    if (FAILED(s_device->SetRenderState(D3DRS_AMBIENT, 0x44444444)))
        throw "Failed CDirectX8::InitDevice SetRenderState[D3DRS_AMBIENT]";
    if (FAILED(s_device->SetRenderState(D3DRS_LIGHTING, TRUE)))
        throw "Failed CDirectX8::InitDevice SetRenderState[D3DRS_LIGHTING]";

    D3DXMatrixLookAtLH(&s_view, &s_eye, &s_lookAt, &s_up);
    if (FAILED(s_device->SetTransform(D3DTS_VIEW, &s_view)))
        throw "Failed CDirectX8::InitDevice SetTransform[View]";
    SetProjection(DEFAULT_FOV, DEFAULT_NEAR, DEFAULT_FAR);
    return 1;
}

int CDirectX8::Release() {
    // The device goes before the Direct3D object that made it. Nulling both means a second call
    // releases nothing, and lets the other methods see that there is no device.
    if (s_device) s_device->Release();
    s_device = nullptr;
    if (s_d3d) s_d3d->Release();
    s_d3d = nullptr;
    m_sceneBegun = 0;
    return 1;
}

// 1 when the device can draw; a device that is back but not reset is reset
// here, with the fixed states applied again, and this frame is skipped.
int CDirectX8::HandleLostDevice() {
    HRESULT level = s_device->TestCooperativeLevel();
    // Still lost: it cannot be reset yet, so this frame is skipped and the next one asks again.
    if (level == D3DERR_DEVICELOST) return 0;
    if (level == D3DERR_DEVICENOTRESET) {
        s_device->Reset(&s_presentParams);
        InitDevice();
        return 0;
    }
    return 1;
}

int CDirectX8::BeginRender() {
    if (!s_device) return 0;
    // A frame abandoned by an error left its scene open; close it, or every
    // later frame would fail to begin.
    if (m_sceneBegun) s_device->EndScene();
    // Cleared before the calls below can return or throw, so the flag is 1 only once BeginScene
    // has succeeded.
    m_sceneBegun = 0;
    if (!HandleLostDevice()) return 0;
    // Opaque black, and depth 1.0, the far plane, so that the first surface drawn at a pixel
    // passes the depth test.
    if (FAILED(s_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0)))
        throw "Failed CDirectX8::BeginRender Clear";
    if (FAILED(s_device->BeginScene())) throw "Failed CDirectX8::BeginRender BeginScene";
    m_sceneBegun = 1;
    return 1;
}

int CDirectX8::EndRender() {
    if (!s_device) return 0;
    // The flag is copied, then cleared, so that no return or throw below makes the next
    // BeginRender close the scene again.
    int begun = m_sceneBegun;
    m_sceneBegun = 0;
    if (!HandleLostDevice()) return 0;
    // The frame in which BeginRender reset the device began no scene: it is
    // neither ended nor presented.
    if (!begun) return 0;
    if (FAILED(s_device->EndScene())) throw "Failed CDirectX8::EndRender EndScene";
    if (FAILED(s_device->Present(nullptr, nullptr, nullptr, nullptr)))
        throw "Failed CDirectX8::EndRender Present";
    return 1;
}

int CDirectX8::SetView(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX,
                       float upY, float upZ) {
    // Camera and matrix are stored before the device is touched, so they hold the new values even
    // when this throws.
    s_eye = D3DXVECTOR3(eyeX, eyeY, eyeZ);
    s_lookAt = D3DXVECTOR3(atX, atY, atZ);
    s_up = D3DXVECTOR3(upX, upY, upZ);
    D3DXMatrixLookAtLH(&s_view, &s_eye, &s_lookAt, &s_up);
    if (!s_device || FAILED(s_device->SetTransform(D3DTS_VIEW, &s_view)))
        throw "Failed CDirectX8::Init SetTransform[View]";
    return 1;
}

// The picture is always shown at the back buffer's 4:3, whatever the size
// of the window it is scaled into, so that is the aspect ratio.
int CDirectX8::SetProjection(float fovY, float zNear, float zFar) {
    // 640 / 480 gives about 1.333; without the casts the integer division would give 1.
    float aspect = static_cast<float>(s_presentParams.BackBufferWidth) /
                   static_cast<float>(s_presentParams.BackBufferHeight);
    D3DXMatrixPerspectiveFovLH(&s_projection, fovY, aspect, zNear, zFar);
    if (!s_device || FAILED(s_device->SetTransform(D3DTS_PROJECTION, &s_projection)))
        throw "Failed CDirectX8::SetProjection SetTransform[Projection]";
    return 1;
}

int CDirectX8::SaveScreenshot(const char* path) {
    return s_device && SUCCEEDED(D3DSavePresentedPicture(s_device, path)) ? 1 : 0;
}

int CDirectX8::TakePresentWait(int64_t* waitedUs) {
    // Starts at 0 so that *waitedUs gets a value even without a device, when the query is not
    // made.
    DWORD waited = 0;
    const BOOL paces = s_device ? D3DTakePresentWait(s_device, &waited) : FALSE;
    *waitedUs = waited;
    return paces ? 1 : 0;
}

int CDirectX8::GetDrawCounters(uint64_t* draws, uint64_t* streamedBytes) {
    *draws = *streamedBytes = 0;
    return s_device && SUCCEEDED(D3DGetDrawCounters(s_device, draws, streamedBytes)) ? 1 : 0;
}

int CDirectX8::TakeShadedFragments(uint64_t* fragments) {
    *fragments = 0;
    return s_device && SUCCEEDED(D3DTakeShadedFragments(s_device, fragments)) ? 1 : 0;
}
