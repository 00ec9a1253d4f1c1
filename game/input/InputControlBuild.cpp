#include "game/input/InputControlBuild.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputManager.h"
#include "game/input/Joystick.h"
#include "game/input/SwerveInput.h"
#include "game/ui/UiTheme.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using Zavo::Managers::ControllerType;

namespace {

constexpr float kBaseSize = 270;  // the knob's rim reaches the base's rim at full travel
constexpr float kKnobSize = 120;
constexpr float kShowSeconds = 0.28f;  // quick enough to be under the finger at once

constexpr Color Faded(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

Node* Disc(Node* parent, const std::string& name, Vec2 offset, float size) {
    Node* n = engine::ui::CreateUiNode(parent, name);
    n->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, offset,
                                                        {size, size});
    return n;
}

engine::ui::Image* Paint(Node* node, const char* sprite, Color color) {
    auto* image = node->AddComponent<engine::ui::Image>(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);  // presses go to the board; the control reads the pointer
    return image;
}

// A full-screen element with a transparent image: the control's touch surface.
Node* Surface(Node* parent, const std::string& name) {
    Node* n = engine::ui::CreateUiNode(parent, name);
    n->GetComponent<engine::ui::RectTransform>()->Stretch();
    Paint(n, "solid", Color::Clear());
    return n;
}

}  // namespace

ControlScheme ControlSchemeFor(ControllerType type) {
    return type == ControllerType::Swerve || type == ControllerType::HorizontalSwerve
               ? ControlScheme::Swerve
               : ControlScheme::Joystick;
}

Zavo::Managers::InputManager* BuildInputManager(Node* parent, ControllerType type) {
    Node* node = parent->CreateChild("InputManager");
    auto* input = node->AddComponent<Zavo::Managers::InputManager>();
    Node* canvasNode = node->CreateChild("InputCanvas");
    canvasNode->AddComponent<engine::ui::Canvas>()->SetSortOrder(kInputCanvasSortOrder);
    if (ControlSchemeFor(type) == ControlScheme::Swerve)
        input->SetControlSystem(BuildSwerveInput(canvasNode));
    else
        input->SetControlSystem(BuildJoystick(canvasNode, type != ControllerType::None));
    return input;
}

Zavo::InputSystem::Joystick* BuildJoystick(Node* parent, bool showGraphics) {
    Node* surface = Surface(parent, "Joystick");
    auto* joystick = surface->AddComponent<Zavo::InputSystem::Joystick>();

    // The base: a smoky disc inside a white rim, with a soft halo so it reads on any backdrop.
    Node* base = Disc(surface, kJoystickBackgroundName, {0, 0}, kBaseSize);
    auto* group = base->AddComponent<engine::ui::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    Paint(base, "circle", Faded(UiTheme::kInk, 0.2f))->SetEdge(0.62f);  // inside the rim
    engine::ui::Image* halo = Paint(Disc(base, "", {0, 0}, kBaseSize), "ring", UiTheme::kShadow);
    halo->SetSoftness(0.35f);
    Paint(Disc(base, "", {0, 0}, kBaseSize), "ring", Faded(UiTheme::kWhite, 0.9f))->SetEdge(0.6f);

    // The knob: a white cap over its own shadow, with a sky-blue centre.
    Node* knob = Disc(base, kJoystickKnobName, {0, 0}, kKnobSize);
    engine::ui::Image* shadow = Paint(knob, "circle", UiTheme::kShadow);
    shadow->SetEdge(0.42f);
    shadow->SetSoftness(0.5f);
    Node* cap = Disc(knob, "", {0, 8}, kKnobSize);
    Paint(cap, "circle", UiTheme::kWhite);
    Paint(Disc(cap, "", {0, 0}, kKnobSize * 0.42f), "circle", UiTheme::kSky);

    joystick->background = group;
    joystick->handler = knob;
    joystick->showGraphics = showGraphics;
    joystick->animated = true;
    joystick->showDuration = kShowSeconds;
    joystick->showEase = engine::Ease::OutBack;
    joystick->hideEase = engine::Ease::InBack;
    return joystick;
}

Zavo::InputSystem::SwerveInput* BuildSwerveInput(Node* parent) {
    auto* swerve = Surface(parent, "SwerveInput")->AddComponent<Zavo::InputSystem::SwerveInput>();
    swerve->sensitivity = 1;  // one screen width of drag: one unit of swerve
    return swerve;
}
