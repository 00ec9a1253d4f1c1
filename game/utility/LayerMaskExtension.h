#pragma once
// Layer-mask tests for code that thinks in masks and layer numbers.
//
//   if (Zavo::Extensions::LayerMaskExtension::Contains(groundMask, hit.node->layer())) ...

#include "engine/physics/Physics.h"

namespace Zavo::Extensions {

struct LayerMaskExtension {
    // True when bit `layer` of the mask is set; layers outside 0..31 are in no mask.
    static constexpr bool Contains(engine::LayerMask mask, int layer) {
        return mask.Contains(layer);
    }
};

}  // namespace Zavo::Extensions
