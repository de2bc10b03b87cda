#include "framework/CCharacter.h"

#include <algorithm>
#include <exception>

#include "framework/DrawPriority.h"
#include "win/windows.h"

CCharacter::CCharacter() : m_priority(PRIORITY_DEFAULT), m_age(0), m_life(LIFE_INFINITE) {
    CharacterList.push_back(this);
}

CCharacter::~CCharacter() {
    // A derived constructor that throws destroys its object while the
    // exception unwinds: the thrown text reports that failure already.
    if (!IsDead() && std::uncaught_exceptions() == 0)
        MessageBoxA(nullptr, "CCharacterを不正に削除しようとしています", "Error", MB_OK);
    // The list passes remove the entries they delete themselves; any other
    // end (a failed construction, a stray delete) must not leave this
    // pointer behind for the next pass.
    if (s_deleting != this) {
        const auto listed = std::find(CharacterList.begin(), CharacterList.end(), this);
        if (listed != CharacterList.end()) CharacterList.erase(listed);
    }
}
