#include "scenes/CStage2.h"

// Stand-in until the stages land.
CStage2::CStage2()
    : m_light(nullptr),
      m_ground{},
      m_bossDemo(nullptr),
      m_groundY{50, 250, 450},
      m_clearCount(0),
      m_savedPlayerY(0) {}
CStage2::~CStage2() {}
int CStage2::Move() { return 1; }
int CStage2::Render() { return 1; }
void CStage2::RunScript() {}
void CStage2::SpawnEnemy(float, float, float, int) {}
void CStage2::ScrollGround() {}
void CStage2::StartBossDemo() {}
void CStage2::EndBossDemo() {}
