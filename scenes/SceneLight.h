// The light every scene sets up: directional and white, with a little ambient light, shining
// from the upper left front.
#pragma once

#include "d3d/d3d8.h"

D3DLIGHT8 SceneLight();
