#pragma once
// Spins its node about its own axes at a constant rate, on game time.
//
//   node->AddComponent<Zavo::Utility::SimpleRotator>()->rotationSpeed = {0, 90, 0};  // deg/s

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

namespace Zavo::Utility {

class SimpleRotator : public engine::Component {
public:
    engine::Vec3 rotationSpeed{};  // Euler degrees per second about each local axis

    void OnUpdate() override;
};

}  // namespace Zavo::Utility
