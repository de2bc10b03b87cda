// The opening film (scene 0): an animated model with a fixed schedule of sound effects, a fade
// to white, the emblem spinning into place and a fade to black. It cannot be skipped.
#pragma once

#include <memory>

#include "framework/CCharacter.h"

class CD3DObject;
class CD3DSprite;
class CLight;

// Frames run in the opening scene, and the channels of its three looping sounds.
extern int g_OpeningFrame;
extern int g_OpeningHorn;
extern int g_OpeningVoice;
extern int g_OpeningJet;

// Frames the opening scene lasts, counted whether or not the game is paused.
const int OPENING_FRAMES = 1128;

// The scene step: 1 to stay, 0 when the opening is over.
int OpeningStep();

class COpening : public CCharacter {
  public:
    COpening();
    ~COpening() override;
    int Move() override;
    int Render() override;

  private:
    void Load();
    void Unload();
    void PlaySounds(int age);
    void DrawEmblem(int age);

    std::unique_ptr<CD3DObject> m_model;
    std::unique_ptr<CD3DSprite> m_logo;
    std::unique_ptr<CLight> m_light;
};
