#include "graphics/CHitSpark.h"

#include <cmath>

#include "framework/DrawPriority.h"
#include "framework/GameRandom.h"

namespace {

float RandomStretch() { return 1.0f + ScaledRandom(0.2f); }

}  // namespace

CHitSpark::CHitSpark(float x, float y, float z) : m_x(x), m_y(y - 0.3f), m_z(z) {
    m_vx = CentredRandom();
    m_vy = static_cast<float>(GameRand()) * (-1.0f / 65534.0f);
    m_vz = CentredRandom();
    // A random direction of length about 0.25, each component stretched by its own factor.
    const float length = 4.0f * std::sqrt(m_vx * m_vx + m_vy * m_vy + m_vz * m_vz);
    m_vx = RandomStretch() * m_vx / length;
    m_vy = RandomStretch() * m_vy / length;
    m_vz = RandomStretch() * m_vz / length;
    SetPriority(PRIORITY_HIT_SPARK);
    SetLife(10);
}

int CHitSpark::Move() {
    m_x += m_vx;
    m_y += m_vy;
    m_z += m_vz;
    return 1;
}

// The streak reaches from 5 velocities ahead at age 0 down to half a velocity at age 9.
int CHitSpark::Render() {
    const float reach = static_cast<float>(10 - m_age) * 0.5f;
    const WorldLineVertex line[2] = {
        {m_x, m_y, m_z, 0xFF643232},
        {m_x + m_vx * reach, m_y + m_vy * reach, m_z + m_vz * reach, 0xFFFF3232},
    };
    DrawStreak(line);
    return 1;
}

void CHitSpark::DrawStreak(const WorldLineVertex line[2]) {
    SetWorldDrawing(WORLD_LINE_VERTEX_FVF, nullptr, true, true);
    DrawWorldLine(line);
}
