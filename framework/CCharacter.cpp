#include "framework/CCharacter.h"

#include "win/windows.h"

CCharacter::CCharacter() : m_priority(0), m_age(0), m_life(LIFE_INFINITE) { CharacterList.push_back(this); }

CCharacter::~CCharacter() {
    // Only the list passes may delete a character, and only a dead one.
    if (!IsDead()) MessageBoxA(nullptr, "CCharacterを不正に削除しようとしています", "Error", MB_OK);
}
