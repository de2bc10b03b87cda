// The common machinery of every enemy: position, hit points, score value,
// the borrowed model slot, the shared move and draw, and destruction.
#pragma once

#include <vector>

#include "framework/CCharacter.h"

class CD3DObject;
class CPlayer;
struct D3DXMATRIX;
struct EnemyModelSlot;

const int ENEMY_ALIVE = 1;
const int ENEMY_BROKEN = 2;

class CEnemy : public CCharacter {
  public:
    CEnemy();
    ~CEnemy() override;
    // Alive: the kind's own step. Broken: the break-apart, ended after 101 frames.
    int Move() override;
    // The slot's intact model while alive, its broken model afterwards.
    int Render() override;
    // Starts the break-apart with its sound and explosion.
    void Destroy();
    // Loads the sound of Destroy() ahead; a stage calls it while it is built.
    static void LoadSounds();

    CD3DObject* Whole() const;
    CD3DObject* Broken() const;
    // Whether the sphere at (x, y, z) of the radius touches the intact model's
    // hit spheres where its last draw placed them.
    virtual bool IsHitAt(float x, float y, float z, float radius) const;

    float m_x, m_y, m_z;
    float m_vx, m_vy;
    int m_scoreValue;
    float m_hp;
    int m_state;
    EnemyModelSlot* m_slot;
    // The stage's player for the kinds that aim at it; null for the others.
    CPlayer* m_target;

  protected:
    // The kind's behaviour while alive: fire, orientation, motion, leaving.
    virtual void Step() = 0;
    // Kinds 9 and 10 fire one aimed bullet in their first broken frame.
    virtual bool FiresPartingShot() const;

    // The shared start of every kind: takes the slot, sets position and values.
    void Spawn(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target, int scoreValue, float hp);
    // Runs the first step and places the hit spheres at the spawn point.
    void Start();
    void PlaceHitSpheres();

    void SetOrientation(const D3DXMATRIX& orientation);
    // RotY(a + pi/2) x RotX(pi/2) with a the direction to the player: flat, facing it.
    void FacePlayer();
    void SetAnimationTime();
    void Place();
    void FireAimedBullet();
};

// Live enemies in creation order; each joins in its constructor and leaves in its destructor.
extern std::vector<CEnemy*> g_EnemyList;
