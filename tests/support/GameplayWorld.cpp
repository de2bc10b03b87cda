#include "GameplayWorld.h"

#include <cstring>
#include <string>

#include "TestGameDevice.h"
#include "TestScreen.h"
#include "audio/SoundBank.h"
#include "framework/CCharacterManager.h"
#include "framework/CInput.h"
#include "gameplay/CBullet.h"
#include "gameplay/CEnemy.h"
#include "gameplay/CPlayer.h"
#include "graphics/CDirectX8.h"
#include "graphics/CStockItem.h"
#include "graphics/ScreenDraw.h"
#include "scenes/CGame.h"
#include "scenes/CStage.h"
#include "win/PlatformInputOverride.h"
#include "win/windows.h"

void GameplayWorld::SetUpTestSuite() {
    static bool started = false;
    if (started) return;
    try {
        ASSERT_NE(StartTestGameDevice(), nullptr);
        InitSound();
        g_Game.LoadEnemyModels();
        CGame::SetCommonTexture(".\\data\\graphics\\st1common.tga");
        started = true;
    } catch (const char* message) {
        FAIL() << message;
    }
}

void GameplayWorld::SetUp() {
    g_DirectX8.SetProjection(CAMERA_FOV_Y, 2.0f, 500.0f);
    CStage::SetPlayfieldView();
    g_EnemyList.clear();
    g_BulletList.clear();
    g_ItemList.clear();
    g_MissileStock = 0;
    g_ShotTimer = 0;
    g_RollTimer = 0;
    g_Lives = START_LIVES;
    CGame::SetScore(0);
    srand(1);
    Hold({});
}

void GameplayWorld::TearDown() {
    CCharacterManager manager;
    manager.DeleteAll();
    Hold({});
}

void GameplayWorld::Hold(std::initializer_list<int> buttons) {
    BYTE keys[256] = {};
    const KeyBindings bindings = KeyBindings::Defaults();
    for (int b : buttons) keys[bindings.keys[b].front()] = 0x80;
    PlatformOverrideKeyboard(keys);
    g_Input.Update();
}

void GameplayWorld::RunFrames(int n, bool draw) {
    CCharacterManager manager;
    for (int i = 0; i < n; i++) {
        g_Input.Update();
        manager.MoveAll();
        if (draw) DrawFrame();
    }
}

CPlayer* GameplayWorld::MakePlayer(float x, float y) {
    CPlayer* player = new CPlayer;
    player->m_state = PLAYER_PLAY;
    player->m_x = x;
    player->m_y = y;
    return player;
}

D3DXVECTOR3 GameplayWorld::Screen(float x, float y, float z) { return ProjectToScreen(x, y, z); }

TestPicture GameplayWorld::DrawFrame() {
    CCharacterManager manager;
    g_DirectX8.BeginRender();
    manager.RenderAll();
    g_DirectX8.EndRender();
    return ReadPresentedScreen();
}
