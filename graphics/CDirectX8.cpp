// Stand-in until the device lands: the names exist, nothing is drawn.
#include "graphics/CDirectX8.h"

CDirectX8 g_DirectX8;

IDirect3D8* CDirectX8::s_d3d = nullptr;
IDirect3DDevice8* CDirectX8::s_device = nullptr;
D3DPRESENT_PARAMETERS CDirectX8::s_presentParams = {};
D3DXVECTOR3 CDirectX8::s_eye(0.0f, 3.0f, -3.0f);
D3DXVECTOR3 CDirectX8::s_lookAt(0.0f, 0.0f, 0.0f);
D3DXVECTOR3 CDirectX8::s_up(0.0f, 1.0f, 0.0f);
D3DXMATRIX CDirectX8::s_view = {};
D3DXMATRIX CDirectX8::s_projection = {};

int CDirectX8::Init(HWND window) {
    m_window = window;
    return 1;
}
int CDirectX8::InitDevice() { return 1; }
int CDirectX8::Release() { return 1; }
int CDirectX8::BeginRender() { return m_sceneBegun = 1; }
int CDirectX8::EndRender() { return 1; }
int CDirectX8::SetView(float, float, float, float, float, float, float, float, float) { return 1; }
int CDirectX8::SetProjection(float, float, float) { return 1; }
int CDirectX8::SaveScreenshot(const char*) { return 0; }
int CDirectX8::HandleLostDevice() { return 1; }
