#include "app/CAutopilot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/FrameDriver.h"
#include "framework/TraceFields.h"
#include "gameplay/CBoss.h"
#include "gameplay/CBullet.h"
#include "gameplay/CEnemy.h"
#include "gameplay/CPlayer.h"
#include "graphics/CStockItem.h"
#include "graphics/ScreenDraw.h"
#include "scenes/CGame.h"

namespace {

const int KEY_SHOT = 'Z';
const int KEY_MISSILE = 'X';
const BYTE KEY_DOWN = 0x80;

// The craft's body is drawn ahead of its position; that is the part to keep clear.
const float CRAFT_BODY_AHEAD = 0.5f;

const float BULLET_RADIUS = 26;  // pixels
const float ENEMY_RADIUS = 48;
const float BOSS_RADIUS = 110;
const float ITEM_RADIUS = 30;

const int LOOK_AHEAD = 24;  // frames
const int LOOK_STEP = 3;
const float NEAR_WEIGHT = 0.9f;  // how much more the next frames count than later ones
// What coming within a threat's radius costs, and within twice its radius.
const float HIT_COST = 1000;
const float NEAR_COST = 100;

// Where the craft likes to fly: low on the screen, under its target.
const float HOME_Y = 390;
const float AIM_WEIGHT = 0.4f;
const float HOME_WEIGHT = 0.15f;
const float ITEM_WEIGHT = 0.8f;

const int MISSILE_EVERY = 30;  // frames between two launches

const CAutopilot::Direction DIRECTIONS[] = {
    {0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1},
};

float Distance(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

const BYTE* CAutopilot::NextKeys() {
    std::memset(m_keys, 0, sizeof(m_keys));
    ++m_frame;
    // On the title, and whenever no game is running, the shot key starts one.
    Hold(KEY_SHOT);
    if (g_Scene != SCENE_GAME) {
        m_seen.clear();
        return m_keys;
    }
    TraceFields shown;
    g_Game.FillTrace(shown);
    // Between two stages nothing is on the screen.
    if (!shown.state) {
        m_seen.clear();
        return m_keys;
    }
    Look();
    const bool flying = shown.player && (*shown.player == PLAYER_PLAY || *shown.player == PLAYER_RESPAWN);
    if (flying && shown.px && shown.py) Fly(*shown.px, *shown.py, shown.stock.value_or(0));
    return m_keys;
}

void CAutopilot::Look() {
    m_threats.clear();
    m_items.clear();
    m_targets.clear();
    m_seenNow.clear();
    for (const CEnemy* enemy : g_EnemyList) {
        if (enemy->m_state != ENEMY_ALIVE) continue;  // breaking apart: harmless
        const float radius = dynamic_cast<const CBoss*>(enemy) ? BOSS_RADIUS : ENEMY_RADIUS;
        See(enemy, enemy->m_x, enemy->m_y, enemy->m_z, radius, m_threats);
        m_targets.push_back(m_threats.back());
    }
    for (const CBullet* bullet : g_BulletList)
        See(bullet, bullet->m_x, bullet->m_y, bullet->m_z, BULLET_RADIUS, m_threats);
    for (const CStockItem* item : g_ItemList)
        See(item, item->m_x, item->m_y, item->m_z, ITEM_RADIUS, m_items);
    m_seen.swap(m_seenNow);
}

void CAutopilot::See(const void* thing, float x, float y, float z, float radius,
                     std::vector<Sighting>& into) {
    const D3DXVECTOR3 screen = ProjectToScreen(x, y, z);
    const Point at{screen.x, screen.y};
    Point step{0, 0};
    const auto before = m_seen.find(thing);
    if (before != m_seen.end()) step = Point{at.x - before->second.x, at.y - before->second.y};
    m_seenNow[thing] = at;
    into.push_back(Sighting{at, step, radius});
}

void CAutopilot::Fly(float craftX, float craftY, int missileStock) {
    const Direction* best = &DIRECTIONS[0];
    float bestCost = 0;
    for (const Direction& direction : DIRECTIONS) {
        const float cost = Cost(craftX, craftY, direction);
        if (&direction == DIRECTIONS || cost < bestCost) {
            best = &direction;
            bestCost = cost;
        }
    }
    if (best->dx > 0) Hold(VK_RIGHT);
    if (best->dx < 0) Hold(VK_LEFT);
    if (best->dy < 0) Hold(VK_UP);
    if (best->dy > 0) Hold(VK_DOWN);
    if (missileStock > 0 && !m_targets.empty() && m_frame % MISSILE_EVERY == 0) Hold(KEY_MISSILE);
}

// How close the craft would come to the threats if it held this direction for
// the next frames, plus how far from where it likes to be it would end.
float CAutopilot::Cost(float craftX, float craftY, Direction direction) const {
    const float step = direction.dx && direction.dy ? PLAYER_DIAGONAL_STEP : PLAYER_STRAIGHT_STEP;
    float cost = 0;
    float weight = 1;
    Point end{0, 0};
    for (int t = LOOK_STEP; t <= LOOK_AHEAD; t += LOOK_STEP, weight *= NEAR_WEIGHT) {
        // Screen up is world +y.
        const D3DXVECTOR3 screen = ProjectToScreen(craftX + direction.dx * step * t,
                                                   craftY - direction.dy * step * t + CRAFT_BODY_AHEAD, 0);
        end = Point{std::clamp(screen.x, PLAYER_SCREEN_LEFT, PLAYER_SCREEN_RIGHT),
                    std::clamp(screen.y, PLAYER_SCREEN_TOP, PLAYER_SCREEN_BOTTOM)};
        for (const Sighting& threat : m_threats) {
            const float d =
                Distance(end.x, end.y, threat.at.x + threat.step.x * t, threat.at.y + threat.step.y * t);
            if (d < threat.radius)
                cost += weight * HIT_COST * (2 - d / threat.radius);
            else if (d < 2 * threat.radius)
                cost += weight * NEAR_COST * (2 - d / threat.radius);
        }
    }
    return cost + Preference(end);
}

float CAutopilot::Preference(Point end) const {
    // An item to pick up comes first, else the lowest enemy above the craft.
    for (const Sighting& item : m_items)
        if (item.at.y > PLAYER_SCREEN_TOP && item.at.y < PLAYER_SCREEN_BOTTOM)
            return ITEM_WEIGHT * Distance(end.x, end.y, item.at.x, item.at.y);
    float aimX = 320;
    float lowest = -1e9f;
    for (const Sighting& target : m_targets)
        if (target.at.y < end.y && target.at.y > lowest && target.at.x > 0 && target.at.x < 640) {
            lowest = target.at.y;
            aimX = target.at.x;
        }
    return AIM_WEIGHT * std::fabs(end.x - aimX) + HOME_WEIGHT * std::fabs(end.y - HOME_Y);
}

void CAutopilot::Hold(int key) { m_keys[key] = KEY_DOWN; }
