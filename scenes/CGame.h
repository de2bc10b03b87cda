// Stand-in for the game controller until the scenes work lands.
#pragma once

struct TraceFields;

class CGame {
public:
    int Step();
    int LoadEnemyModels();
    int FreeEnemyModels();
    // Releases the common texture and ends the running stage (shutdown during a game).
    int Cleanup();
    // Fills the --trace fields this controller and its running stage know.
    void FillTrace(TraceFields& fields) const;
};

extern CGame g_Game;
