#pragma once
// Colour difference as people see it: sRGB -> CIE L*a*b*, the CIEDE2000 difference, and
// simulated colour blindness (full-strength deuteranopia, protanopia and tritanopia, applied in
// linear RGB). Used to keep game colours distinguishable for everyone.
//
//   float d = engine::ColorVision::DeltaE2000(a, b);                       // ~2: just visible
//   Color seen = engine::ColorVision::Simulate(c, engine::ColorVision::Deficiency::Protanopia);

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine::ColorVision {

enum class Deficiency { None, Deuteranopia, Protanopia, Tritanopia };

Color Simulate(Color srgb, Deficiency deficiency);
Vec3 ToLab(Color srgb);  // x = L*, y = a*, z = b* (D65 white)
float DeltaE2000(Vec3 lab1, Vec3 lab2);
float DeltaE2000(Color a, Color b);

}  // namespace engine::ColorVision
