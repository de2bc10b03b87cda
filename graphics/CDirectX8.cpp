#include "graphics/CDirectX8.h"

CDirectX8 g_DirectX8;

int CDirectX8::Init(HWND) { return 1; }
int CDirectX8::Release() { return 1; }
int CDirectX8::BeginRender() { return 1; }
int CDirectX8::EndRender() { return 1; }
int CDirectX8::SaveScreenshot(const char*) { return 0; }
