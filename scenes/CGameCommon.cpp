/*
 * Keeps the shared texture and the score values in statics, so they carry over from one stage to
 * the next.
 */
#include "scenes/CGameCommon.h"

#include "graphics/TextureLoad.h"

int g_Lives = START_LIVES;

IDirect3DTexture8* CGameCommon::s_commonTexture = nullptr;
int CGameCommon::s_score = 0;
int CGameCommon::s_highScore = 0;

// Without the atlas the stage still plays; nothing shows where its pictures would be drawn.
int CGameCommon::SetCommonTexture(const char* path) {
    return LoadTextureOrReport(path, &s_commonTexture,
                               "FAILED CGame::SetCommonTexture D3DXCreateTextureFromFile[%s]");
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
    // With a high score of 500, a score of 510 raises it to 510, and a later reset to 0 leaves it
    // there.
    if (s_highScore < s_score) s_highScore = s_score;
    return 1;
}

int CGameCommon::GetHighScore() { return s_highScore; }

int CGameCommon::SetHighScore(int highScore) {
    // Stored without a comparison, so this can also lower the high score.
    s_highScore = highScore;
    return 1;
}
