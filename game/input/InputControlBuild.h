#pragma once
// The game's control schemes built in code, and the input manager that holds one, for the
// manager scene:
//
//   auto* input = BuildInputManager(managerRoot, settings.controllerType);
//   hub->SetInputManager(input);      // the hub's start-up initialises it
//
// The controls sit on their own canvas, under every other UI (menus, HUD), so a press on a
// button belongs to the button and never starts a hold.

#include "game/app/ControllerType.h"

namespace engine {
class Node;
}
namespace Zavo::InputSystem {
class Joystick;
class SwerveInput;
}  // namespace Zavo::InputSystem
namespace Zavo::Managers {
class InputManager;
}

inline constexpr int kInputCanvasSortOrder = -10;
inline constexpr const char* kJoystickBackgroundName = "JoystickBackground";
inline constexpr const char* kJoystickKnobName = "JoystickKnob";

enum class ControlScheme { Joystick, Swerve };

// Swerve and HorizontalSwerve are played with the swerve control, every other type with the
// joystick. None keeps the joystick unseen: nothing waits for a hold then, but the hold events
// still flow.
ControlScheme ControlSchemeFor(Zavo::Managers::ControllerType type);

// A child "InputManager" of `parent` holding the control for `type` on a canvas of its own.
Zavo::Managers::InputManager* BuildInputManager(engine::Node* parent,
                                                Zavo::Managers::ControllerType type);

// Full-screen controls under a UI node. The joystick's base and knob are the nodes named
// kJoystickBackgroundName and kJoystickKnobName; it fades and pops in under the finger.
Zavo::InputSystem::Joystick* BuildJoystick(engine::Node* parent, bool showGraphics);
Zavo::InputSystem::SwerveInput* BuildSwerveInput(engine::Node* parent);
