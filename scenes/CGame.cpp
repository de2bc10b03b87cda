#include "scenes/CGame.h"

#include "app/TraceFields.h"

CGame g_Game;

int CGame::Step() { return 1; }
int CGame::LoadEnemyModels() { return 1; }
int CGame::FreeEnemyModels() { return 1; }
int CGame::Cleanup() { return 1; }
void CGame::FillTrace(TraceFields&) const {}
