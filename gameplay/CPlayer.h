// The player's craft: steered across the play plane with a screen clamp,
// banking and barrel-rolling, three shot streams, six curving missiles from
// the stock, breaking apart when hit and flying back in blinking.
#pragma once

#include "framework/CCharacter.h"
#include "gameplay/CHomingMissile.h"
#include "graphics/CBreakModel.h"
#include "graphics/ScreenDraw.h"

const int PLAYER_INTRO = 1;
const int PLAYER_PLAY = 2;
const int PLAYER_DOWN = 4;
const int PLAYER_RESPAWN = 8;

// How far the craft moves in a frame, in world units: straight, and on each axis diagonally.
const float PLAYER_STRAIGHT_STEP = 0.088f;
const float PLAYER_DIAGONAL_STEP = 0.063f;
// The screen box, in pixels, that the craft in play stays in.
const float PLAYER_SCREEN_LEFT = 10, PLAYER_SCREEN_RIGHT = 630, PLAYER_SCREEN_TOP = 40,
            PLAYER_SCREEN_BOTTOM = 440;

const int MISSILE_STOCK_MAX = 6;
const int SHOT_STREAMS = 3;  // 0 centre, 1 left, 2 right
const int SHOTS_PER_STREAM = 5;
const int PLAYER_MISSILES = 6;

typedef ScreenVertex TrailVertex;

struct PlayerShot {
    float x, y, z;
    int active;
};

struct PlayerMissile {
    float x, y, z;
    float vx, vy, vz;
    float ax, ay, az;
    TrailVertex trail[TRAIL_VERTICES];
    int active;
};

// Missiles the player may launch, 0 .. MISSILE_STOCK_MAX; each stage starts it at 0.
extern int g_MissileStock;
// Frames in which the shot routine ran; a volley leaves when it is a multiple of 4.
extern int g_ShotTimer;
// Frames in which a bank button was held; a barrel roll starts at 50.
extern int g_RollTimer;

class CPlayer : public CCharacter {
  public:
    CPlayer();
    int Move() override;
    int Render() override;
    // Breaks the craft apart after a hit (the hit check has already taken the life).
    void Explode();

    int m_lives;
    float m_bank;
    float m_x, m_y, m_z;
    PlayerShot m_shots[SHOT_STREAMS][SHOTS_PER_STREAM];
    PlayerMissile m_missiles[PLAYER_MISSILES];
    int m_state;
    CBreakModel m_model;

  private:
    void MoveDown();
    void MoveRespawn();
    void Steer();
    void BankToward(float sense);
    void LevelOut();
    void FireShots();
    void LaunchMissiles();
    void MoveMissiles();
    void DrawShots();
    void PoseWhole(float bank);
};
