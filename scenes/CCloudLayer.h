// Stage 2's two cloud layers, drawn additively over the player and the
// enemies, turning slowly and streaming down the picture.
#pragma once

#include <memory>

#include "framework/CCharacter.h"

class CD3DObject;

class CCloudLayer : public CCharacter {
  public:
    CCloudLayer();
    ~CCloudLayer() override;
    int Move() override;
    int Render() override;

  private:
    std::unique_ptr<CD3DObject> m_clouds[2];
    float m_cloudY[2];
};
