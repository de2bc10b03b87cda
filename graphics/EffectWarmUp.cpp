#include "graphics/EffectWarmUp.h"

#include "graphics/CDirectX8.h"
#include "graphics/CExplosion.h"
#include "graphics/CHitSpark.h"
#include "graphics/ScreenDraw.h"
#include "graphics/WorldQuad.h"

namespace {

const D3DRENDERSTATETYPE KEPT_STATES[] = {D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_LIGHTING, D3DRS_ZENABLE};
const int KEPT_STATE_COUNT = sizeof(KEPT_STATES) / sizeof(KEPT_STATES[0]);

// Every corner of a warm-up draw at one point: the draws have no area and cover no pixel.
const WorldVertex QUAD_CORNER = {0.0f, 0.0f, 0.0f, 0xFFFFFFFF, 0.75f, 0.25f};
const WorldLineVertex LINE_END = {0.0f, 0.0f, 0.0f, 0xFFFFFFFF};

struct KeptStates {
    DWORD values[KEPT_STATE_COUNT];
    D3DMATRIX world;
};

KeptStates KeepStates(IDirect3DDevice8* device) {
    KeptStates kept = {};
    for (int i = 0; i < KEPT_STATE_COUNT; ++i) device->GetRenderState(KEPT_STATES[i], &kept.values[i]);
    device->GetTransform(D3DTS_WORLD, &kept.world);
    return kept;
}

void RestoreStates(IDirect3DDevice8* device, const KeptStates& kept) {
    for (int i = 0; i < KEPT_STATE_COUNT; ++i) device->SetRenderState(KEPT_STATES[i], kept.values[i]);
    device->SetTransform(D3DTS_WORLD, &kept.world);
}

// The player's shots come after the models, under the blend the models leave.
void WarmUpShots(const WorldVertex point[4]) {
    CDirectX8::s_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    CDirectX8::s_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    SetShotDrawing();
    DrawWorldQuad(point);
}

void WarmUpMissileTrail() {
    const ScreenVertex corner = MakeScreenVertex(0.0f, 0.0f, 0xFFFFFFFF, 0.0f, 0.0f);
    const ScreenVertex point[4] = {corner, corner, corner, corner};
    DrawGlowStrip(point, 4, nullptr);
}

}  // namespace

void WarmUpEffects() {
    IDirect3DDevice8* device = CDirectX8::s_device;
    if (!device) return;
    const KeptStates kept = KeepStates(device);
    if (FAILED(device->BeginScene())) return;
    const WorldVertex quad[4] = {QUAD_CORNER, QUAD_CORNER, QUAD_CORNER, QUAD_CORNER};
    WarmUpShots(quad);
    CExplosion::DrawQuad(quad);
    const WorldLineVertex line[2] = {LINE_END, LINE_END};
    CHitSpark::DrawStreak(line);
    WarmUpMissileTrail();
    device->EndScene();
    RestoreStates(device, kept);
}
