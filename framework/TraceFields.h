// One frame's game state as written by --trace. A field left unset prints "-".
#pragma once

#include <optional>

struct TraceFields {
    std::optional<int> stage;  // CGame's stage number
    std::optional<int> state;  // running stage's state
    std::optional<int> age;    // running stage's m_age
    std::optional<int> score;
    std::optional<int> hi;
    std::optional<int> lives;    // g_Lives
    std::optional<int> stock;    // g_MissileStock
    std::optional<int> enemies;  // g_EnemyList size
    std::optional<int> bullets;  // g_BulletList size
    std::optional<int> player;   // player state
    std::optional<float> px;
    std::optional<float> py;
};
