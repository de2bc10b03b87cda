#include "gameplay/CPlayer.h"

#include <cstring>

#include "audio/SoundBank.h"
#include "framework/CInput.h"
#include "framework/DrawPriority.h"
#include "gameplay/CMissileTrails.h"
#include "gameplay/FlatMaterial.h"
#include "gameplay/PlayerLives.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "graphics/CExplosion.h"
#include "graphics/WorldQuad.h"

int g_MissileStock = 0;
int g_ShotTimer = 0;
int g_RollTimer = 0;

namespace {

const char SHOT_SOUND[] = ".\\data\\sound\\shot.wav";
const char DOWN_SOUND[] = ".\\data\\sound\\bomb.wav";

const float HALF_TURN = D3DX_PI;
const float FULL_TURN = 2 * D3DX_PI;
const float MAX_TILT = 0.9f;
const int ROLL_AFTER = 50;
const int DOWN_FRAMES = 120;
const int RESPAWN_FLY_IN = 90;
const int RESPAWN_FRAMES = 302;

// Velocity and acceleration of each missile at launch: they drop back and
// fan out, then curve forward across the craft's line.
const float MISSILE_LAUNCH[PLAYER_MISSILES][4] = {
    {+0.1f, -0.1f, -0.01f, +0.02f}, {-0.1f, -0.1f, +0.01f, +0.02f}, {+0.2f, -0.1f, -0.02f, +0.02f},
    {-0.2f, -0.1f, +0.02f, +0.02f}, {+0.3f, -0.1f, -0.03f, +0.02f}, {-0.3f, -0.1f, +0.03f, +0.02f},
};

float Clamp(float v, float low, float high) { return v < low ? low : (v > high ? high : v); }

bool IsOutsideScreenBox(const D3DXVECTOR3& screen) {
    return screen.x < PLAYER_SCREEN_LEFT || screen.x > PLAYER_SCREEN_RIGHT || screen.y < PLAYER_SCREEN_TOP ||
           screen.y > PLAYER_SCREEN_BOTTOM;
}

// The play-plane point that stands exactly on the edges of the screen box a moved point passed.
// Rows first: the playfield camera only tilts, so a row of pixels is a line of constant y on the
// plane, and a craft pushed against the top or bottom keeps its x; then along the row to the side
// edge. (Unprojecting the clamped pixel at the moved point's depth would leave the plane, and the
// craft would stand past the edge while the button is held.)
D3DXVECTOR3 ClampToScreenBox(D3DXVECTOR3 p) {
    D3DXVECTOR3 s = ProjectToScreen(p.x, p.y, 0);
    const float row = Clamp(s.y, PLAYER_SCREEN_TOP, PLAYER_SCREEN_BOTTOM);
    if (row != s.y) p.y = UnprojectToPlane(s.x, row, 0).y;
    s = ProjectToScreen(p.x, p.y, 0);
    const float column = Clamp(s.x, PLAYER_SCREEN_LEFT, PLAYER_SCREEN_RIGHT);
    if (column != s.x) p = UnprojectToPlane(column, s.y, 0);
    return p;
}

}  // namespace

CPlayer::CPlayer()
    : m_lives(g_Lives), m_bank(0), m_x(0), m_y(0), m_z(0), m_shots(), m_missiles(), m_state(PLAYER_INTRO) {
    SetPriority(PRIORITY_PLAYER);
    m_model.Create(".\\data\\xfile\\GameKirra.x", ".\\data\\xfile\\GameKirraBomb.x");
    LoadSE(SHOT_SOUND);
    LoadSE(DOWN_SOUND);
}

int CPlayer::Move() {
    if (m_state == PLAYER_INTRO) {
        m_model.m_whole->SetPosition(m_x, m_y, m_z);
    } else if (m_state == PLAYER_PLAY) {
        FireShots();
        Steer();
    } else if (m_state == PLAYER_DOWN) {
        MoveDown();
    }
    // Tested after the break-apart, so a respawn may begin in the same frame.
    if (m_state == PLAYER_RESPAWN) MoveRespawn();
    if (g_Input.IsPressed(BUTTON_MISSILE)) LaunchMissiles();
    MoveMissiles();
    return 1;
}

void CPlayer::MoveDown() {
    int t = m_model.m_breakCount;
    m_model.m_broken->SetPosition(m_x, m_y, m_z + 0.002f * t * t);
    m_model.Advance();
    if (m_lives > 0 && t > DOWN_FRAMES) {
        m_age = 0;
        m_state = PLAYER_RESPAWN;
    }
}

void CPlayer::MoveRespawn() {
    if (m_age >= RESPAWN_FRAMES) m_state = PLAYER_PLAY;
    if (m_age < RESPAWN_FLY_IN) {
        // Flies back in from below without control; x stays where the craft was lost.
        m_y = 0.02f * m_age - 2.0f;
        PoseWhole(0);
    } else {
        FireShots();
        Steer();
    }
    // Blink: two frames washed out to white, two frames as loaded.
    if (m_age % 4 < 2) {
        m_model.m_whole->BlendMaterial(FlatMaterial(255, 255), 0.5f);
    } else {
        m_model.m_whole->BlendMaterial(FlatMaterial(0, 255), 0);
    }
}

void CPlayer::Steer() {
    bool right = g_Input.IsPressed(BUTTON_RIGHT) != 0;
    bool left = g_Input.IsPressed(BUTTON_LEFT) != 0;
    bool up = g_Input.IsPressed(BUTTON_UP) != 0;
    bool down = g_Input.IsPressed(BUTTON_DOWN) != 0;
    // Up with down, or left with right, holds the craft still; diagonals move 0.063 on each axis.
    bool conflict = (up && down) || (left && right);
    int sideways = conflict ? 0 : right - left;
    int forward = conflict ? 0 : up - down;
    float step = (sideways != 0 && forward != 0) ? PLAYER_DIAGONAL_STEP : PLAYER_STRAIGHT_STEP;

    const D3DXVECTOR3 moved(m_x + sideways * step, m_y + forward * step, 0);
    const D3DXVECTOR3 screen = ProjectToScreen(moved.x, moved.y, 0);
    const bool keptInside = m_state == PLAYER_PLAY || (m_state == PLAYER_RESPAWN && m_age > RESPAWN_FLY_IN);
    const D3DXVECTOR3 world =
        keptInside && IsOutsideScreenBox(screen) ? ClampToScreenBox(moved) : UnprojectFromScreen(screen);
    m_x = world.x;
    m_y = world.y;

    if (right) BankToward(-1);
    if (left) BankToward(+1);
    if (!right && !left) LevelOut();
    PoseWhole(m_bank);
}

void CPlayer::BankToward(float sense) {
    // sense -1 tilts right (negative bank), +1 left.
    m_bank += sense * 0.07f;
    bool rolling = false;
    if (-sense * m_bank > HALF_TURN / 2) {
        m_bank += sense * 0.14f;  // still over from a roll the other way: turn back faster
        g_RollTimer = 0;
    } else {
        rolling = g_RollTimer >= ROLL_AFTER;
    }
    if (rolling) {
        m_bank += sense * 0.15f;
        if (sense * m_bank > FULL_TURN) {
            m_bank -= sense * FULL_TURN;
            g_RollTimer = 0;
        }
    } else if (sense * m_bank > MAX_TILT) {
        m_bank = sense * MAX_TILT;
    }
    g_RollTimer += 1;
}

void CPlayer::LevelOut() {
    // Back to upright by 0.05 a frame, through the half-turn the craft is in.
    if (m_bank > 0 && m_bank <= HALF_TURN) {
        m_bank -= 0.05f;
        if (m_bank < 0) m_bank = 0;
    }
    if (m_bank > HALF_TURN && m_bank <= FULL_TURN) {
        m_bank += 0.05f;
        if (m_bank > FULL_TURN) m_bank = 0;
    }
    if (m_bank >= -HALF_TURN && m_bank < 0) {
        m_bank += 0.05f;
        if (m_bank > 0) m_bank = 0;
    }
    if (m_bank >= -FULL_TURN && m_bank < -HALF_TURN) {
        m_bank -= 0.05f;
        if (m_bank < -FULL_TURN) m_bank = 0;
    }
    g_RollTimer = 0;
}

void CPlayer::PoseWhole(float bank) {
    m_model.m_whole->SetPosition(m_x, m_y, m_z);
    m_model.m_whole->SetRotation(0, 1, 0, bank);
    m_model.m_whole->SetTime(1.2f * m_age);
}

void CPlayer::FireShots() {
    if (g_Input.IsPressed(BUTTON_SHOT) && g_ShotTimer % 4 == 0) {
        const float offsets[SHOT_STREAMS] = {0.0f, -0.2f, 0.2f};
        for (int s = 0; s < SHOT_STREAMS; s++) {
            for (PlayerShot& shot : m_shots[s]) {
                if (shot.active) continue;
                shot = PlayerShot{m_x + offsets[s], m_y, m_z, 1};
                if (s == 0) PlaySE(SHOT_SOUND, 0);
                break;
            }
        }
    }
    g_ShotTimer += 1;
    const float spread[SHOT_STREAMS] = {0.0f, -0.03f, 0.03f};
    for (int s = 0; s < SHOT_STREAMS; s++) {
        for (PlayerShot& shot : m_shots[s]) {
            if (!shot.active) continue;
            shot.y += 0.4f;
            shot.x += spread[s];
            D3DXVECTOR3 screen = ProjectToScreen(shot.x, shot.y, 0);
            if (screen.x < -10 || screen.x > 650 || screen.y < 0) shot.active = 0;
        }
    }
}

void CPlayer::LaunchMissiles() {
    D3DXVECTOR3 screen = ProjectToScreen(m_x, m_y, m_z);
    for (int k = 0; k < PLAYER_MISSILES; k++) {
        PlayerMissile& m = m_missiles[k];
        if (m.active) continue;
        if (g_MissileStock == 0) return;
        g_MissileStock -= 1;
        m.active = 1;
        ResetTrail(m.trail, screen);
        m.x = m_x;
        m.y = m_y;
        m.z = 0;
        m.vx = MISSILE_LAUNCH[k][0];
        m.vy = MISSILE_LAUNCH[k][1];
        m.ax = MISSILE_LAUNCH[k][2];
        m.ay = MISSILE_LAUNCH[k][3];
        m.vz = m.az = 0;
    }
}

void CPlayer::MoveMissiles() {
    for (PlayerMissile& m : m_missiles) {
        if (!m.active) continue;
        m.vx += m.ax;
        m.x += m.vx;
        m.vy += m.ay;
        m.y += m.vy;
        if (m.y > 8.0f) m.active = 0;
    }
}

void CPlayer::Explode() {
    m_state = PLAYER_DOWN;
    m_model.m_breakCount = 0;
    m_model.m_broken->SetTime(static_cast<float>(m_age));
    PlaySE(DOWN_SOUND, 0);
    new CExplosion(m_x, m_y, m_z);
    for (auto& stream : m_shots) {
        for (PlayerShot& shot : stream) shot.active = 0;
    }
}

int CPlayer::Render() {
    DrawShots();
    if (m_state == PLAYER_DOWN) {
        m_model.m_broken->Render();
    } else {
        m_model.m_whole->Render();
    }
    new CMissileTrails(this);
    return 1;
}

void CPlayer::DrawShots() {
    IDirect3DDevice8* device = CDirectX8::s_device;
    SetShotDrawing();
    // Texture columns of each corner: the centre image, the side image, the side image mirrored.
    const float uLeft[SHOT_STREAMS] = {0.0f, 0.125f, 0.1875f};
    const float uRight[SHOT_STREAMS] = {0.125f, 0.1875f, 0.125f};
    const float vTop[SHOT_STREAMS] = {0.0f, 0.03125f, 0.03125f};
    for (int s = 0; s < SHOT_STREAMS; s++) {
        for (const PlayerShot& shot : m_shots[s]) {
            if (!shot.active) continue;
            const WorldVertex quad[4] = {
                {shot.x - 0.3f, shot.y, 0, 0xFFFFFFFF, uLeft[s], 0.125f},
                {shot.x - 0.3f, shot.y + 0.8f, 0, 0xFFFFFFFF, uLeft[s], vTop[s]},
                {shot.x + 0.3f, shot.y + 0.8f, 0, 0xFFFFFFFF, uRight[s], vTop[s]},
                {shot.x + 0.3f, shot.y, 0, 0xFFFFFFFF, uRight[s], 0.125f},
            };
            DrawWorldQuad(quad);
        }
    }
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
}
