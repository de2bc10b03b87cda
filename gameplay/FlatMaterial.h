// A material whose four colours are all the same grey and alpha, with power 1:
// the targets the player's blink and the enemies' hit flash blend toward.
#pragma once

#include "d3d/d3d8.h"

inline D3DMATERIAL8 FlatMaterial(float colour, float alpha) {
    D3DMATERIAL8 m;
    m.Diffuse = m.Ambient = m.Specular = m.Emissive = D3DCOLORVALUE{colour, colour, colour, alpha};
    m.Power = 1.0f;
    return m;
}
