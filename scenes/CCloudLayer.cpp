#include "scenes/CCloudLayer.h"

#include "framework/DrawPriority.h"
#include "graphics/CD3DObject.h"

CCloudLayer::CCloudLayer() : m_clouds{}, m_cloudY{0, 48} {
    SetPriority(PRIORITY_CLOUDS);
    const char* paths[2] = {".\\data\\xfile\\cloud0.x", ".\\data\\xfile\\cloud1.x"};
    for (int c = 0; c < 2; c++) {
        m_clouds[c] = std::make_unique<CD3DObject>();
        m_clouds[c]->Create(paths[c]);
        m_clouds[c]->SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
    }
}

CCloudLayer::~CCloudLayer() = default;

int CCloudLayer::Move() {
    for (int c = 0; c < 2; c++) {
        m_clouds[c]->SetRotation(0, 1, 0, m_age * 0.01f);
        m_clouds[c]->SetPosition(0, m_cloudY[c], 1.0f);
    }
    // Runs after the positions are set, so the first frame shows 0 and 48. A layer at -48 steps to
    // -48.5 and wraps to 48.
    for (float& y : m_cloudY) {
        y -= 0.5f;
        if (y < -48) y = 48;
    }
    return 1;
}

int CCloudLayer::Render() {
    for (const auto& cloud : m_clouds) cloud->Render();
    return 1;
}
