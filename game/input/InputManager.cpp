/*
 * Starts the held control in a fixed order: Initialize gives it its touch surface before SetInput
 * lets presses in; without a control, it only logs.
 */
#include "game/input/InputManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace Zavo::Managers {

void InputManager::Initialize() {
    InputControl* control = controlSystem.Get();
    if (!control) {
        engine::Log::Error("InputManager on node '" + node()->name() +
                           "' has no control system: no hold events will be raised");
        return;
    }
    control->Initialize();
    control->SetInput(true);
}

}  // namespace Zavo::Managers
