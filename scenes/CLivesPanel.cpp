#include "scenes/CLivesPanel.h"

#include "framework/DrawPriority.h"
#include "graphics/CD3DSprite.h"

CLivesPanel::CLivesPanel(IDirect3DTexture8* commonTexture)
    : m_sprite(std::make_unique<CD3DSprite>()), m_lives(0) {
    SetPriority(PRIORITY_DISPLAY);
    m_sprite->SetTexture(commonTexture);
}

CLivesPanel::~CLivesPanel() = default;

// Icons from the right edge leftwards, 48 pixels apart, tilted by about 30 degrees for the
// first 18 frames of every 36.
int CLivesPanel::Render() {
    m_sprite->SetRect(96, 0, 143, 47);
    const float angle = m_age % 36 < 18 ? -0.5233334f : 0.0f;
    for (int i = 0; i < m_lives; ++i) {
        m_sprite->SetPosition(586.0f - 48.0f * i, 430.0f);
        m_sprite->SetRotation(24.0f, 24.0f, angle);
        m_sprite->Draw();
    }
    return 1;
}

int CLivesPanel::SetLives(int lives) {
    m_lives = lives;
    return 1;
}
