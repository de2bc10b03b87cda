// A missile that accelerates toward the player without limit or damping,
// drawn as a green ribbon; it swings around the player until the end of its
// ribbon leaves the screen.
#pragma once

#include "gameplay/CBullet.h"
#include "graphics/ScreenDraw.h"

class CPlayer;

const int TRAIL_VERTICES = 26;  // 13 pairs, pair 0 at the head

class CHomingMissile : public CBullet {
  public:
    CHomingMissile(float x, float y, float z, CPlayer* target);
    int Move() override;
    int Render() override;

    ScreenVertex trail[TRAIL_VERTICES];
    CPlayer* m_target;
};

// Moves every pair of a ribbon one place back (pair 11 to 12, ..., pair 0 to 1).
void ShiftTrail(ScreenVertex trail[TRAIL_VERTICES]);
// Sets every vertex of a ribbon to the screen point, rhw 1, texture (0, 0), keeping its colour.
void ResetTrail(ScreenVertex trail[TRAIL_VERTICES], const D3DXVECTOR3& screen);
