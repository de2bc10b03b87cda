// Base of every game object that acts or draws itself each frame. Made with
// new, owned by the live-object list from construction on; creators end a
// character with Kill() or SetLife(), never with delete.
#pragma once

#include "framework/CCharacterManager.h"

const int LIFE_INFINITE = -9999;

class CCharacter : public CCharacterManager {
  public:
    CCharacter();
    ~CCharacter() override;

    virtual int Move() { return 1; }
    virtual int Render() { return 1; }

    void Kill() { m_life = 0; }
    // Limits the life to `frames` moves; zero or negative leaves it alone.
    void SetLife(int frames) {
        if (frames > 0) m_life = frames;
    }
    void SetPriority(int priority) { m_priority = priority; }

    int m_priority;  // drawing order (DrawPriority.h): higher is drawn on top
    int m_age;       // moves so far: the object's frame clock
    int m_life;      // frames left, LIFE_INFINITE, or 0 / -1 when dead

    bool IsDead() const { return m_life == 0 || m_life == -1; }
};
