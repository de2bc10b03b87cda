#include "scenes/CGameCommon.h"

#include "d3d/d3dx8.h"
#include "graphics/CDirectX8.h"

int g_Lives = START_LIVES;

IDirect3DTexture8* CGameCommon::s_commonTexture = nullptr;
int CGameCommon::s_score = 0;
int CGameCommon::s_highScore = 0;

int CGameCommon::SetCommonTexture(const char* path) {
    if (FAILED(D3DXCreateTextureFromFileA(CDirectX8::s_device, path, &s_commonTexture)))
        throw "FAILED CGame::SetCommonTexture D3DXCreateTextureFromFile";
    return 1;
}

IDirect3DTexture8* CGameCommon::GetCommonTexture() { return s_commonTexture; }

int CGameCommon::ReleaseCommonTexture() {
    if (s_commonTexture) {
        s_commonTexture->Release();
        s_commonTexture = nullptr;
    }
    return 1;
}

int CGameCommon::GetScore() { return s_score; }

int CGameCommon::SetScore(int score) {
    s_score = score;
    if (s_highScore < s_score) s_highScore = s_score;
    return 1;
}

int CGameCommon::GetHighScore() { return s_highScore; }

int CGameCommon::SetHighScore(int highScore) {
    s_highScore = highScore;
    return 1;
}
