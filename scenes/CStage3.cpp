#include "scenes/CStage3.h"

#include "audio/SoundBank.h"
#include "graphics/CD3DSprite.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFadeIn.h"
#include "graphics/CFadeOut.h"
#include "graphics/CLight.h"
#include "scenes/SceneLight.h"

namespace {

const int FADE_OUT_AGE = 1000;
const int CLEAR_AGE = 1125;

}  // namespace

CStage3::CStage3() {
    try {
        Load();
    } catch (...) {
        // A file that failed gives back what was loaded before it; the text goes on to the frame.
        Unload();
        throw;
    }
    new CFadeIn;
}

CStage3::~CStage3() { Unload(); }

// The cull mode is left as stage 2 set it. The music is not stopped at the end: the title's
// music replaces it.
void CStage3::Load() {
    g_DirectX8.SetProjection(CAMERA_FOV_Y, 0.5f, 500.0f);
    SetPlayfieldView();
    m_light = std::make_unique<CLight>();
    m_light->SetLight(SceneLight());
    PlayBGM(".\\data\\sound\\stage3.mid", 1);
    m_picture = std::make_unique<CD3DSprite>();
    m_picture->TryCreate(".\\data\\graphics\\stage3.bmp");
    m_picture->SetScale(1.25f, 1.0f);
}

void CStage3::Unload() {
    m_picture.reset();
    m_light.reset();
}

int CStage3::Move() {
    if (m_age == FADE_OUT_AGE) new CFadeOut;
    if (m_age == CLEAR_AGE) SetState(STAGE_CLEAR);
    return 1;
}

int CStage3::Render() {
    m_picture->Draw();
    return 1;
}
