// The input manager in the hub's start-up, and which control each controller type is played
// with.

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/Log.h"
#include "game/input/InputControlBuild.h"
#include "game/input/InputManager.h"
#include "game/input/Joystick.h"
#include "game/input/SwerveInput.h"

namespace input_test {
namespace {

using Zavo::InputSystem::Joystick;
using Zavo::InputSystem::SwerveInput;
using Zavo::Managers::ControllerType;
using Zavo::Managers::InputManager;

// Starts a hub whose input manager was built for a given controller type, then checks the control
// that results. The manager is created inside the hub's scene callback, so it is in place before
// the frame step in which the hub starts. From there a press travels through the control to the
// hub's bus, and the fixture's recorder keeps what arrived. The table test skips the hub and
// inspects freshly built managers directly, and the last test starts a hub whose manager has no
// control at all.
class InputManagerTest : public InputTest {
protected:
    InputManager* StartWith(ControllerType type) {
        InputManager* input = nullptr;
        StartHub([&](engine::Node* root, MainManager* hub) {
            // The callback runs while StartHub loads the scene, so this captured pointer is set by
            // the time StartHub returns.
            input = BuildInputManager(root, type);
            // The controls' canvas draws from the test atlas too.
            input->node()->GetComponentInChildren<engine::ui::Canvas>(true)->SetAtlas(atlas);
            hub->SetInputManager(input);
        });
        Frames(2);  // laid out
        return input;
    }
};

TEST_F(InputManagerTest, StartUpPreparesTheControlAndTurnsItsInputOn) {
    InputManager* input = StartWith(ControllerType::HoldDown);
    auto* joystick = dynamic_cast<Joystick*>(input->ControlSystem());
    ASSERT_NE(joystick, nullptr);
    EXPECT_TRUE(joystick->TakesInput());
    EXPECT_EQ(joystick->RectSize().x, 0) << "taken before the canvas was first laid out";
    // 200 pixels above the screen's middle at y = 960, hence the base position (0, 200) below.
    Press({540, 1160});
    // The base is placed with the size laid out by the time of the press.
    EXPECT_EQ(joystick->BackgroundPosition(), (engine::Vec2{0, 200}));
    // 150 pixels above the press, twice the range of 75, so the vertical axis is held at 1.
    MoveTo({540, 1310});
    Release();
    // Stops the test on a wrong count, so that seen[1] below is there to read.
    ASSERT_EQ(Names(), (std::vector<std::string>{"HoldStart", "Stationary", "HoldFinish"}));
    EXPECT_EQ(seen[1].axes.y, 1);
}

TEST_F(InputManagerTest, EachControllerTypePicksItsControl) {
    struct Case {
        ControllerType type;
        ControlScheme scheme;
        bool shown;  // joystick only
    };
    // The shown column is compared for the joystick rows; in the swerve rows its value is not
    // read.
    const Case cases[] = {
        {ControllerType::None, ControlScheme::Joystick, false},
        {ControllerType::Tap, ControlScheme::Joystick, true},
        {ControllerType::HoldDown, ControlScheme::Joystick, true},
        {ControllerType::Swipe, ControlScheme::Joystick, true},
        {ControllerType::Swerve, ControlScheme::Swerve, false},
        {ControllerType::HorizontalSwerve, ControlScheme::Swerve, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(ControlSchemeFor(c.type), c.scheme);
        // A new scene for each row keeps one row's manager out of the next, and it goes away at
        // the end of the pass.
        engine::Scene scene("Built", "Scenes/Built", -1);
        engine::Node* root = scene.CreateNode("MainManager");
        InputManager* input = BuildInputManager(root, c.type);
        InputControl* control = input->ControlSystem();
        ASSERT_NE(control, nullptr);
        auto* joystick = dynamic_cast<Joystick*>(control);
        EXPECT_EQ(joystick != nullptr, c.scheme == ControlScheme::Joystick);
        // With the check above, this proves both that the expected control is there and that it is
        // not the other kind.
        EXPECT_EQ(dynamic_cast<SwerveInput*>(control) != nullptr,
                  c.scheme == ControlScheme::Swerve);
        if (joystick) {
            EXPECT_EQ(joystick->showGraphics, c.shown);
        }
    }
}

TEST_F(InputManagerTest, WithoutAControlStartUpSaysSoOnce) {
    std::vector<std::string> errors;
    // Installed before the hub starts, because the message is raised during start-up. Lines are
    // copied into strings, as a view need not outlive the call.
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    StartHub([](engine::Node* root, MainManager* hub) {
        hub->SetInputManager(root->CreateChild("InputManager")->AddComponent<InputManager>());
    });
    // Comparing the whole list also fails on a repeated message or on an unrelated error.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "InputManager on node 'InputManager' has no control system: no hold "
                          "events will be raised"}));
}

}  // namespace
}  // namespace input_test
