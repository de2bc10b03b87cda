#include "scenes/CStage.h"

// Stand-in until the stages land: the stage state protocol only.
CStage::CStage() : m_player(nullptr), m_gameOverAge(0), m_state(STAGE_PLAY) {}
int CStage::GetState() const { return m_state; }
void CStage::SetState(int state) { m_state = state; }
int CStage::GetPlayerLives() const { return 0; }
void CStage::FillTrace(TraceFields&) const {}
void CStage::CheckPlayerAttacks() {}
void CStage::CheckEnemyContact() {}
void CStage::CheckBulletHits() {}
void CStage::CollectItems() {}
bool CStage::IsInPlay() const { return m_state == STAGE_PLAY || m_state == STAGE_BOSS; }
void CStage::RunCollisionPasses() {}
void CStage::RunGameOver() {}
void CStage::HitPlayer() {}
