// The closing scene after stage 2: a still picture with its own music, faded in from black and
// out to black. It runs as a stage so the game controller can end it like the others.
#pragma once

#include <memory>

#include "scenes/CStage.h"

class CD3DSprite;
class CLight;

class CStage3 : public CStage {
  public:
    CStage3();
    ~CStage3() override;
    int Move() override;
    int Render() override;

  private:
    void Load();
    void Unload();

    std::unique_ptr<CLight> m_light;
    std::unique_ptr<CD3DSprite> m_picture;
};
