#include "gameplay/CBullet.h"

#include <algorithm>

#include "framework/DrawPriority.h"

std::vector<CBullet*> g_BulletList;

CBullet::CBullet() : m_x(0), m_y(0), m_z(0), m_vx(0), m_vy(0), m_ax(0), m_ay(0) {
    SetPriority(PRIORITY_BULLETS);
    g_BulletList.push_back(this);
}

CBullet::~CBullet() {
    g_BulletList.erase(std::remove(g_BulletList.begin(), g_BulletList.end(), this), g_BulletList.end());
}
