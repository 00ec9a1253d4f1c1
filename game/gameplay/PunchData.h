#pragma once
// Tuning of one punch: a short elastic scale pulse that returns to the resting scale.

#include "engine/core/Vector.h"

struct PunchData {
    engine::Vec3 Punch{1, 1, 1};  // added to the scale at the peak
    float Time = 0.2f;            // seconds
    int Vib = 6;                  // oscillations
    float Elasticity = 1;         // 0..1
};
