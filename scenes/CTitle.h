// The title screen (scene 1): the title model under ten swinging light beams from a lamp in the
// top-left corner, four dark walking figures, the logo unrolling, and a blinking PUSH START
// line. It fades in, waits for the start button and fades out.
#pragma once

#include <memory>

#include "d3d/d3d8.h"
#include "framework/CCharacter.h"

class CD3DObject;
class CLight;

const int TITLE_WAITING = 1;   // waiting for the start button
const int TITLE_STARTING = 2;  // start accepted, fading out
const int TITLE_DONE = 4;      // the title object is gone

// The first title frame on which the start button is accepted, and the frames of the fade-out.
const int TITLE_START_FRAME = 33;
const int TITLE_FADE_OUT_FRAMES = 85;

extern int g_TitleState;
extern int g_TitleFrame;       // Move() calls of the current title object
extern int g_TitleStartCount;  // Move() calls since start was accepted

// The scene step: 1 to stay, 0 when the title is over.
int TitleStep();

class CTitle : public CCharacter {
  public:
    CTitle();
    ~CTitle() override;
    int Move() override;
    int Render() override;
    void DrawBeam(float scale, float speed, int phase);

  private:
    void Load();
    void Unload();
    void DrawWalkers(int t);
    void DrawTitleModel(int t);
    void DrawGlow(int t);
    void DrawLogo(int t);
    void DrawPushStart(int t);
    void DrawFades(int t);

    std::unique_ptr<CD3DObject> m_titleModel;
    std::unique_ptr<CD3DObject> m_walkers[4];
    IDirect3DTexture8* m_logoTexture;
    IDirect3DTexture8* m_beamTexture;
    IDirect3DTexture8* m_glowTexture;
    std::unique_ptr<CLight> m_light;
};
