/*
 * Erases each list entry equal to the pointer, keeping the others in order, before calling Kill.
 */
#include "scenes/AbandonConstruction.h"

#include <algorithm>

#include "framework/CCharacter.h"

void AbandonConstruction(CCharacter* character) {
    std::vector<CCharacter*>& list = CCharacterManager::CharacterList;
    list.erase(std::remove(list.begin(), list.end(), character), list.end());
    character->Kill();
}
