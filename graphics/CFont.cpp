// Stand-in until the font lands.
#include "graphics/CFont.h"

CFont g_Font;

int CFont::Create() { return 1; }
int CFont::Release() { return 1; }
int CFont::Draw(float, float, char, int) { return 1; }
