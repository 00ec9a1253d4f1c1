/*
 * Multiplies each frame's small turn onto the right of the current rotation, which makes the axes
 * local.
 */
#include "game/utility/SimpleRotator.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace Zavo::Utility {

void SimpleRotator::OnUpdate() {
    engine::Node* n = node();
    n->SetLocalRotation(n->localRotation() *
                        engine::Quat::Euler(rotationSpeed * engine::Time::deltaTime()));
}

}  // namespace Zavo::Utility
