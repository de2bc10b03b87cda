// The common base of everything the enemies fire: position, velocity and
// acceleration, and membership of the live-bullet list the hit check walks.
#pragma once

#include <vector>

#include "framework/CCharacter.h"

class CBullet : public CCharacter {
  public:
    CBullet();
    ~CBullet() override;

    float m_x, m_y, m_z;
    float m_vx, m_vy;
    float m_ax, m_ay;
};

// Live enemy bullets in creation order; each joins in its constructor and leaves in its destructor.
extern std::vector<CBullet*> g_BulletList;
