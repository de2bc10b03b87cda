// Stage 1: the approach over the animated scenery, the looping flight with
// its timeline of enemy waves, the boss at age 10000 and the departure.
#pragma once

#include <memory>

#include "scenes/CStage.h"

class CLight;
class CD3DObject;

class CStage1 : public CStage {
  public:
    CStage1();
    ~CStage1() override;
    int Move() override;
    int Render() override;

    // The enemy timeline, run each frame while in play.
    void RunScript();
    // Creates an enemy of the given kind in a free model slot, or the boss for BOSS_KIND.
    void SpawnEnemy(float x, float y, float z, int kind);

    static constexpr int BOSS_KIND = 13;

  private:
    void MovePlayerEntrance();

    std::unique_ptr<CLight> m_light;
    std::unique_ptr<CD3DObject> m_sceneryModel;
    std::unique_ptr<CD3DObject> m_loopModel;
    int m_phase;  // 0 approach, 1 loop, 2 departure
    int m_sceneryTime;
};
