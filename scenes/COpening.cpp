#include "scenes/COpening.h"

#include "audio/SoundBank.h"
#include "d3d/d3dx8.h"
#include "graphics/CD3DObject.h"
#include "graphics/CD3DSprite.h"
#include "graphics/CDirectX8.h"
#include "graphics/CLight.h"
#include "graphics/ScreenQuad.h"
#include "scenes/SceneLight.h"

int g_OpeningFrame = 0;
int g_OpeningHorn = 0;
int g_OpeningVoice = 0;
int g_OpeningJet = 0;

namespace {

const char BLASTER[] = ".\\data\\sound\\blaster.wav";
const char HORN[] = ".\\data\\sound\\horn.wav";
const char VOICE[] = ".\\data\\sound\\voice.wav";
const char JET[] = ".\\data\\sound\\jet.wav";
const char ACCELERATION[] = ".\\data\\sound\\kasoku.wav";
const char CLOSING[] = ".\\data\\sound\\close.wav";
const char LANDING[] = ".\\data\\sound\\syakin.wav";
// The horn sounds in the first frame and is read with the film; the others are read in the frames
// after it, one a frame and each well before it first sounds, so that the first frame does not
// wait for them all.
const char* const LATER_SOUNDS[] = {BLASTER, VOICE, JET, ACCELERATION, CLOSING, LANDING};
const int LATER_SOUND_COUNT = sizeof(LATER_SOUNDS) / sizeof(LATER_SOUNDS[0]);
const int BLASTER_AGES[] = {10,  14,  20,  24,  80,  86,  94,  180, 182, 194, 199,
                            330, 336, 344, 450, 456, 462, 532, 536, 540, 545};

const int FILM_END_AGE = 684;     // the film stops at 409.8 time units
const int WHITE_START_AGE = 750;  // the fade to white begins after this age
const int EMBLEM_AGE = 878;       // the film is gone; the emblem spins in over black
const int LANDING_AGE = 910;      // the emblem stands
const int BLACK_START_AGE = 1000;
const int LAST_AGE = 1126;

bool IsBlasterAge(int age) {
    for (int blasterAge : BLASTER_AGES)
        if (age == blasterAge) return true;
    return false;
}

}  // namespace

int OpeningStep() {
    if (g_OpeningFrame == 0) new COpening;
    if (g_OpeningFrame < OPENING_FRAMES - 1) {
        ++g_OpeningFrame;
        return 1;
    }
    g_OpeningFrame = 0;
    return 0;
}

COpening::COpening() {
    try {
        Load();
    } catch (...) {
        // A file that failed gives back what was loaded before it; the text goes on to the frame.
        Unload();
        throw;
    }
}

COpening::~COpening() { Unload(); }

// No view is set: the camera is the one in force until the film's camera frame takes over.
void COpening::Load() {
    g_DirectX8.SetProjection(CAMERA_FOV_Y, 0.5f, 500.0f);
    m_model = std::make_unique<CD3DObject>();
    m_model->Create(".\\data\\xfile\\opening.X");
    // The explosion mesh is drawn additively.
    m_model->SetMeshBlend("Mesh_bomb", D3DBLEND_ONE, D3DBLEND_ONE);
    m_logo = std::make_unique<CD3DSprite>();
    m_logo->TryCreate(".\\data\\graphics\\vizar.bmp");
    m_logo->SetPosition(192.0f, 160.0f);
    m_logo->SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
    m_light = std::make_unique<CLight>();
    m_light->SetLight(SceneLight());
    CDirectX8::s_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    LoadSE(HORN);
}

void COpening::Unload() {
    m_light.reset();
    m_logo.reset();
    m_model.reset();
}

int COpening::Move() {
    if (m_age >= 1 && m_age <= LATER_SOUND_COUNT) LoadSE(LATER_SOUNDS[m_age - 1]);
    PlaySounds(m_age);
    if (m_age >= LAST_AGE) Kill();
    return 1;
}

void COpening::PlaySounds(int age) {
    if (IsBlasterAge(age)) PlaySE(BLASTER, 0);
    switch (age) {
        case 0:
            g_OpeningHorn = PlaySE(HORN, 1);
            break;
        case 30:
            g_OpeningVoice = PlaySE(VOICE, 1);
            break;
        case 70:
            g_OpeningJet = PlaySE(JET, 1);
            break;
        case 240:
            StopSE(g_OpeningVoice);
            break;
        case 510:
            PlaySE(ACCELERATION, 0);
            break;
        case 520:
            StopSE(g_OpeningJet);
            break;
        case 588:
            PlaySE(CLOSING, 0);
            break;
        case 874:
            StopSE(g_OpeningHorn);
            break;
        case LANDING_AGE:
            PlaySE(LANDING, 0);
            break;
        default:
            break;
    }
}

int COpening::Render() {
    const int a = m_age;
    if (a < FILM_END_AGE) m_model->SetTime(static_cast<float>(a) * 0.6f);
    if (a < EMBLEM_AGE) m_model->Render();
    if (a > WHITE_START_AGE && a < EMBLEM_AGE)
        DrawScreenFill(D3DCOLOR_ARGB(2 * (a - WHITE_START_AGE), 255, 255, 255));
    if (a >= EMBLEM_AGE) DrawEmblem(a);
    return 1;
}

// The emblem is drawn with the transform prepared in the previous frame, then the next one is
// prepared: one full turn while shrinking from about 3.7 times its size, landing at age 910.
void COpening::DrawEmblem(int age) {
    m_logo->Draw();
    if (age < LANDING_AGE) {
        const float left = static_cast<float>(LANDING_AGE - age);
        const float scale = left * 0.083333336f + 1.0f;
        m_logo->SetRotation(100.0f, 64.0f, left * 0.0625f * D3DX_PI);
        m_logo->SetScale(scale, scale);
    } else {
        m_logo->SetRotation(0.0f, 0.0f, 0.0f);
        m_logo->SetScale(1.0f, 1.0f);
    }
    const int black = age >= BLACK_START_AGE ? 2 * (age - BLACK_START_AGE) : 0;
    DrawScreenFill(D3DCOLOR_ARGB(black, 0, 0, 0));
}
