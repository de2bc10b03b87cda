#include "framework/GameSwitches.h"

int g_Fps60 = 1;
int g_HitCheck = 1;
int g_ShowFps = 0;
