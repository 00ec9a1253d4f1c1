// A finger held and dragged is the controls' per-frame path: once the joystick has shown, its
// frames allocate nothing.

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "bench/support/AllocationCounter.h"
#include "game/input/InputControlBuild.h"
#include "game/input/Joystick.h"
#include "game/input/SwerveInput.h"

namespace input_test {
namespace {

class SteadyDragTest : public InputTest, public ::testing::WithParamInterface<ControlScheme> {};

TEST_P(SteadyDragTest, DraggingFramesAllocateNothing) {
    StartHub();
    InputControl* control = nullptr;
    LoadCanvas([&](engine::Node* canvas) {
        if (GetParam() == ControlScheme::Joystick)
            control = BuildJoystick(canvas, /*showGraphics=*/true);
        else
            control = BuildSwerveInput(canvas);
    });
    control->Initialize();
    control->SetInput(true);
    // Room for the records is taken before counting starts, because growth of this vector during
    // the counted frames would itself allocate.
    seen.reserve(200);
    Press({540, 960});
    // Warm-up: x cycles from 540 to 660 in steps of 20, so first-use work is done before the scope
    // opens.
    for (int i = 0; i < 30; ++i) MoveTo({540.0f + static_cast<float>(i % 7) * 20, 960});
    engine::bench::AllocationScope scope;
    for (int i = 0; i < 60; ++i) MoveTo({540.0f + static_cast<float>(i % 9) * 25, 990});
    // Read before Release, so ending the hold is not part of the count.
    EXPECT_EQ(scope.count(), 0u);
    Release();
    // Guards against an empty pass: frames that raised nothing would also allocate nothing.
    EXPECT_GE(seen.size(), 60u);
}

INSTANTIATE_TEST_SUITE_P(Controls, SteadyDragTest,
                         ::testing::Values(ControlScheme::Joystick, ControlScheme::Swerve));

}  // namespace
}  // namespace input_test
