/*
 * Starts from a zeroed structure, so the fields a directional light ignores stay 0.
 */
#include "scenes/SceneLight.h"

D3DLIGHT8 SceneLight() {
    D3DLIGHT8 light = {};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    light.Ambient = {0.3f, 0.3f, 0.3f, 0.0f};
    light.Direction = {1.0f, -1.0f, 1.0f};
    return light;
}
