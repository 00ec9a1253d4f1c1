#pragma once
// Scene-wide light: one directional key light plus a sky/ground ambient, the contact shadows'
// colour and strength, and the distance fog that melts far surfaces into the background.

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

struct Lighting {
    Vec3 toLight = Vec3{-0.35f, 1.0f, -0.45f}.Normalized();  // direction towards the light
    Color light = {0.56f, 0.55f, 0.52f, 1};
    Color sky = {0.47f, 0.48f, 0.52f, 1};
    Color ground = {0.32f, 0.30f, 0.32f, 1};
    Color shadow = {0.10f, 0.08f, 0.18f, 1};
    float shadowStrength = 0.45f;
    // Distances from the camera over which surfaces fade into the background; a camera that
    // frames its subject from up to about 30 units away stays clear of the fade.
    float fogStart = 40.0f;
    float fogEnd = 70.0f;
};

}  // namespace engine
