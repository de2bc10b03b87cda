#include "framework/CCharacterManager.h"

#include <algorithm>

#include "framework/CCharacter.h"

std::vector<CCharacter*> CCharacterManager::CharacterList;
CCharacter* CCharacterManager::s_deleting = nullptr;
std::unique_ptr<CCharacterManager> g_CharacterManager;

namespace {

struct DrawEntry {
    size_t index;
    int priority;
};

}  // namespace

void CCharacterManager::DeleteListed(CCharacter* character) {
    // Tells the destructor to leave the list alone; an erase there would shift the entries the
    // calling loop has yet to visit.
    s_deleting = character;
    delete character;
    s_deleting = nullptr;
}

int CCharacterManager::MoveAll() {
    const size_t count = CharacterList.size();
    // Indexed afresh each time: a Move() may append to the list.
    for (size_t i = 0; i < count; ++i) {
        CCharacter* character = CharacterList[i];
        character->Move();
        ++character->m_age;
        // SetLife(1) gives 0 after one move, and Kill() inside Move() gives -1 here, which is why
        // IsDead() accepts both.
        if (character->m_life != LIFE_INFINITE) --character->m_life;
    }
    std::vector<size_t> dead;
    for (size_t i = 0; i < count; ++i) {
        if (!CharacterList[i]->IsDead()) continue;
        dead.push_back(i);
        DeleteListed(CharacterList[i]);
    }
    // Erased from the back, so the smaller indices still to come stay valid.
    for (auto it = dead.rbegin(); it != dead.rend(); ++it) CharacterList.erase(CharacterList.begin() + *it);
    return 1;
}

int CCharacterManager::RenderAll() {
    std::vector<DrawEntry> order(CharacterList.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = DrawEntry{i, CharacterList[i]->m_priority};
    std::stable_sort(order.begin(), order.end(),
                     [](const DrawEntry& a, const DrawEntry& b) { return a.priority < b.priority; });
    for (const DrawEntry& entry : order) CharacterList[entry.index]->Render();
    return 1;
}

int CCharacterManager::DeleteAll() {
    // Size read afresh: characters made by destructors are deleted as well.
    for (size_t i = 0; i < CharacterList.size(); ++i) {
        CCharacter* character = CharacterList[i];
        character->m_life = 0;  // a sanctioned deletion: no warning
        DeleteListed(character);
    }
    CharacterList.clear();
    return 1;
}
