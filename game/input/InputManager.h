#pragma once
// Holds the one authored control scheme and starts it during the hub's start-up (step 12).
//
//   auto* input = node->AddComponent<Zavo::Managers::InputManager>();
//   input->SetControlSystem(joystick);
//   hub->SetInputManager(input);          // the hub calls input->Initialize()

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/input/InputControl.h"

namespace Zavo::Managers {

class InputManager : public engine::Component {
public:
    // Prepares the control, then turns its input on.
    void Initialize();

    InputControl* ControlSystem() const { return controlSystem.Get(); }
    void SetControlSystem(InputControl* control) { controlSystem = control; }

private:
    engine::Ref<InputControl> controlSystem;
};

}  // namespace Zavo::Managers
