#include "gameplay/PlayerLives.h"

int g_Lives = START_LIVES;
