// Stage 2: a flight over scrolling ground under drifting clouds, its own
// timeline, the boss entrance film from age 10500 and the boss fight.
#pragma once

#include <memory>

#include "scenes/CStage.h"

class CLight;
class CD3DObject;

class CStage2 : public CStage {
  public:
    CStage2();
    ~CStage2() override;
    int Move() override;
    int Render() override;

    // The enemy timeline, run each frame while in play.
    void RunScript();
    // Creates an enemy of the given kind in a free model slot, or the boss for BOSS_KIND.
    void SpawnEnemy(float x, float y, float z, int kind);

    static constexpr int BOSS_KIND = 100;

  private:
    void ScrollGround();
    void StartBossDemo();
    void EndBossDemo();

    std::unique_ptr<CLight> m_light;
    std::unique_ptr<CD3DObject> m_ground[3];
    std::unique_ptr<CD3DObject> m_bossDemo;
    float m_groundY[3];
    int m_clearCount;
    int m_savedPlayerY;
};
