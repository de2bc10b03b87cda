#include "scenes/CStage1.h"

// Stand-in until the stages land.
CStage1::CStage1()
    : m_light(nullptr), m_sceneryModel(nullptr), m_loopModel(nullptr), m_phase(0), m_sceneryTime(0) {}
CStage1::~CStage1() {}
int CStage1::Move() { return 1; }
int CStage1::Render() { return 1; }
void CStage1::RunScript() {}
void CStage1::SpawnEnemy(float, float, float, int) {}
void CStage1::MovePlayerEntrance() {}
