#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include "TestGameDevice.h"
#include "TestScreen.h"
#include "framework/CCharacter.h"
#include "framework/CInput.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFont.h"
#include "win/PlatformInputOverride.h"
#include "win/windows.h"

void StartSceneDevice() {
    static bool started = false;
    if (started) return;
    started = true;
    ASSERT_NE(StartTestGameDevice(), nullptr);
    try {
        g_Font.Create();
    } catch (const char*) {
        // Tests that read glyphs need the font file; the others draw nothing where text goes.
    }
}

void SetStartButton(bool held) {
    BYTE keys[256];
    std::memset(keys, 0, sizeof(keys));
    // The high bit marks the key as down; the other 255 keys stay released.
    if (held) keys['Z'] = 0x80;
    // The override has to be in place before the update that reads the keyboard.
    PlatformOverrideKeyboard(keys);
    g_Input.Update();
}

void MoveCharacters() { CCharacterManager().MoveAll(); }

void DrawCharacters() {
    g_DirectX8.BeginRender();
    CCharacterManager().RenderAll();
    g_DirectX8.EndRender();
}

void DeleteCharacters() { CCharacterManager().DeleteAll(); }

int CountCharacters() { return static_cast<int>(CCharacterManager::CharacterList.size()); }

TestPicture ReadScreen() { return ReadPresentedScreen(); }
