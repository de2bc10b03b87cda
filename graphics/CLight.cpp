/*
 * Gives each light object its own device light number and frees the number when the object is
 * destroyed.
 */
#include "graphics/CLight.h"

#include <algorithm>

#include "graphics/CDirectX8.h"

std::vector<DWORD> g_LightIndices;

CLight::CLight() : m_index(0) {
    if (!g_LightIndices.empty()) {
        // Finds the lowest free number. In a sorted list without gaps entry i equals i: {0, 1, 3}
        // breaks at 2, so 2 is taken, while {0, 1, 2} gives 3.
        std::sort(g_LightIndices.begin(), g_LightIndices.end());
        m_index = static_cast<DWORD>(g_LightIndices.size());
        for (size_t i = 0; i < g_LightIndices.size(); ++i) {
            if (g_LightIndices[i] != i) {
                m_index = static_cast<DWORD>(i);
                break;
            }
        }
    }
    g_LightIndices.push_back(m_index);
}

CLight::~CLight() {
    // Switched off before the number is freed, since a later light may take it.
    if (CDirectX8::s_device) CDirectX8::s_device->LightEnable(m_index, FALSE);
    auto held = std::find(g_LightIndices.begin(), g_LightIndices.end(), m_index);
    if (held != g_LightIndices.end()) g_LightIndices.erase(held);
}

void CLight::SetLight(D3DLIGHT8 light) {
    if (!CDirectX8::s_device) return;
    CDirectX8::s_device->SetLight(m_index, &light);
    CDirectX8::s_device->LightEnable(m_index, TRUE);
}
