// The swerve control: finger movement since the last step, over the screen width, in one reused
// payload.

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "game/input/InputControlBuild.h"
#include "game/input/SwerveInput.h"

namespace input_test {
namespace {

using Zavo::InputSystem::SwerveInput;

class SwerveInputTest : public InputTest {
protected:
    // Screen width and sensitivity are both set before Initialize, since the control scales one by
    // the other: with width 1000 and sensitivity 2 the field reads 2 / 1000 = 0.002 once Make
    // returns.
    SwerveInput* Make(int screenWidth, float sensitivity) {
        engine::Screen::SetSize(screenWidth, 1920);
        StartHub();
        LoadCanvas([&](engine::Node* canvas) {
            swerve = BuildSwerveInput(canvas);
            swerve->sensitivity = sensitivity;
        });
        swerve->Initialize();
        swerve->SetInput(true);
        return swerve;
    }

    SwerveInput* swerve = nullptr;
};

TEST_F(SwerveInputTest, StepsAreTheMovementSinceTheLastStepOverTheScreenWidth) {
    Make(1000, 2);
    EXPECT_FLOAT_EQ(swerve->sensitivity, 0.002f);
    Press({100, 500});
    MoveTo({110, 500});
    MoveTo({115, 500});
    MoveTo({95, 530});
    Release();
    ASSERT_EQ(Names(), (std::vector<std::string>{"HoldStart", "Stationary", "Stationary",
                                                 "Stationary", "HoldFinish"}));
    // Pixels moved times 0.002: 10 gives 0.02, 5 gives 0.01, then (-20, 30) gives (-0.04, 0.06).
    // Measured from the press instead, the second move would read 0.03. The first and last entries
    // are the press and the release, which carry no movement.
    const float expected[][2] = {{0, 0}, {0.02f, 0}, {0.01f, 0}, {-0.04f, 0.06f}, {0, 0}};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(seen[i].axes.x, expected[i][0], 1e-6f);
        EXPECT_NEAR(seen[i].axes.y, expected[i][1], 1e-6f);
        EXPECT_EQ(seen[i].axes.z, 0);
    }
    EXPECT_EQ(swerve->LastPosition(), (engine::Vec3{95, 530, 0}));
}

TEST_F(SwerveInputTest, EveryNotificationCarriesTheSamePayloadObject) {
    Make(1000, 2);
    Press({100, 500});
    MoveTo({110, 500});
    const Vector3Args* kept = seen.back().payload;
    EXPECT_NEAR(kept->x, 0.02f, 1e-6f);
    MoveTo({115, 500});
    EXPECT_NEAR(kept->x, 0.01f, 1e-6f) << "a subscriber that keeps the payload sees it change";
    Release();
    for (const Seen& s : seen) EXPECT_EQ(s.payload, &swerve->AxisArgs()) << s.what;
    // The release writes zeros into the shared payload, so the kept pointer no longer shows the
    // last step.
    EXPECT_EQ(kept->x, 0);
}

TEST_F(SwerveInputTest, ADragAcrossTheWholeWidthAddsUpToTheSensitivity) {
    Make(720, 3);
    Press({0, 900});
    // 18 moves of 40 pixels, each worth 40 * 3 / 720 = 1/6, which adds up to 3.
    for (int x = 40; x <= 720; x += 40) MoveTo({static_cast<float>(x), 900});
    Release();
    float sum = 0;
    for (const Seen& s : seen) sum += s.axes.x;
    EXPECT_NEAR(sum, 3, 1e-4f);
}

TEST_F(SwerveInputTest, APressTheUiClaimedOrTakenWithInputOffRaisesNothing) {
    Make(1080, 1);
    // The box is on a canvas with a higher sort order and takes the press at (540, 960). The
    // presses at (100, 100) miss it, so the silence of the second drag comes from SetInput(false)
    // alone.
    LoadCanvas(
        [](engine::Node* canvas) {
            engine::ui::test::Box(canvas, "Button", {0, 0}, {300, 300})
                ->AddComponent<engine::ui::Image>();
        },
        /*sortOrder=*/5, "ButtonScene");
    Press({540, 960});
    MoveTo({600, 960});
    Release();
    swerve->SetInput(false);
    Press({100, 100});
    MoveTo({150, 100});
    Release();
    EXPECT_TRUE(seen.empty());
    // The same point as the silent press now raises a start and a finish, which shows that the
    // control still works after being switched off.
    swerve->SetInput(true);
    Press({100, 100});
    Release();
    EXPECT_EQ(Names(), (std::vector<std::string>{"HoldStart", "HoldFinish"}));
}

}  // namespace
}  // namespace input_test
