// The row of lives icons at the bottom right, drawn from the common texture; the icons tilt
// together for 18 frames and stand upright for the next 18.
#pragma once

#include <memory>

#include "d3d/d3d8.h"
#include "framework/CCharacter.h"

class CD3DSprite;

class CLivesPanel : public CCharacter {
  public:
    // The texture is lent, not owned.
    explicit CLivesPanel(IDirect3DTexture8* commonTexture);
    ~CLivesPanel() override;
    int Render() override;
    int SetLives(int lives);

  private:
    std::unique_ptr<CD3DSprite> m_sprite;
    int m_lives;
};
