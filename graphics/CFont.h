// Stand-in for the bitmap font until the graphics work lands.
#pragma once

class CFont {
public:
    int Create();
    int Release();
    int Draw(float x, float y, char c, int small);
};

extern CFont g_Font;
