/*
 * Runs tweens of UI values on one panel that the fixture builds for each test. The table-driven
 * test goes through its cases twice with the time scale at 0: on game time the values must stay
 * put, on unscaled time they must pass the midpoint and land on the target. The cases share the
 * panel, so its values are put back after each finished tween. The last test destroys the panel in
 * mid-tween.
 */
#include <functional>

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiMotionTestSupport.h"

namespace engine::test {
namespace {

// A panel (canvas group, filled image) under the canvas.
class UiTweenTest : public UiMotionTest {
protected:
    void SetUp() override {
        UiMotionTest::SetUp();
        // The pointers below are filled in by this callback, so a test can use them only once Load
        // has run it.
        Load([this](Node* r) {
            panel = ui::CreateUiNode(r, "Panel");
            rect = panel->GetComponent<ui::RectTransform>();
            rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
            group = panel->AddComponent<ui::CanvasGroup>();
            image = panel->AddComponent<ui::Image>("solid");
            image->SetType(ui::ImageType::Filled);
            image->SetFillMethod(ui::FillMethod::Horizontal);
            image->SetFillAmount(0);
        });
    }

    Node* panel = nullptr;
    ui::RectTransform* rect = nullptr;
    ui::CanvasGroup* group = nullptr;
    ui::Image* image = nullptr;
};

// Every UI tween target moves on unscaled time while the game is paused, and stands still on
// game time; what it changes reaches the canvas (layout or vertices).
TEST_F(UiTweenTest, UiTargetsTweenOnUnscaledTimeWhilePaused) {
    // make and read are called once per pass, so each tween is created fresh under the mode being
    // tested. Single values travel in x with y at 0, and mid is the linear halfway point: a fade
    // from 1 to 0.2 stands at 0.6.
    struct Case {
        const char* name;
        std::function<Tween()> make;
        std::function<Vec2()> read;
        Vec2 start, mid, end;
    } cases[] = {
        {"Fade group",
         [&] { return Tween::Fade(group, 0.2f, 1); },
         [&] {
             return Vec2{group->alpha(), 0};
         },
         {1, 0},
         {0.6f, 0},
         {0.2f, 0}},
        {"Fade graphic",
         [&] { return Tween::Fade(image, 0.4f, 1); },
         [&] {
             return Vec2{image->alpha(), 0};
         },
         {1, 0},
         {0.7f, 0},
         {0.4f, 0}},
        {"Fill image",
         [&] { return Tween::Fill(image, 0.8f, 1); },
         [&] {
             return Vec2{image->fillAmount(), 0};
         },
         {0, 0},
         {0.4f, 0},
         {0.8f, 0}},
        {"AnchorPos",
         [&] {
             return Tween::AnchorPos(rect, Vec2{-300, 120}, 1);
         },
         [&] { return rect->anchoredPosition(); },
         {0, 0},
         {-150, 60},
         {-300, 120}},
        {"SizeDelta",
         [&] {
             return Tween::SizeDelta(rect, Vec2{400, 50}, 1);
         },
         [&] {
             return Vec2{rect->rect().width, rect->rect().height};
         },
         {200, 100},
         {300, 75},
         {400, 50}},
        {"Scale",
         [&] {
             return Tween::Scale(panel, {2, 0.5f, 1}, 1);
         },
         [&] {
             return Vec2{panel->localScale().x, panel->localScale().y};
         },
         {1, 1},
         {1.5f, 0.75f},
         {2, 0.5f}},
    };
    // The game-time pass leaves every value at its start, which is why it can skip the reset at
    // the end of the loop.
    for (TimeMode mode : {TimeMode::Game, TimeMode::Unscaled}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (mode == TimeMode::Game ? ", game" : ", unscaled"));
            // Set for each case, because the reset below puts the scale back to 1.
            Time::SetTimeScale(0);
            const Vec2 before = c.read();
            EXPECT_NEAR(before.x, c.start.x, 1e-5f);
            EXPECT_NEAR(before.y, c.start.y, 1e-5f);
            Tween t = c.make().SetEase(Ease::Linear).SetTimeMode(mode);
            // Taken after the tween is made and before a frame runs, so a higher version later
            // comes from the frames that moved it.
            const uint32_t meshBefore = canvas->meshVersion();
            Frames(30);
            const Vec2 mid = c.read();
            if (mode == TimeMode::Game) {
                EXPECT_NEAR(mid.x, c.start.x, 1e-5f);
                EXPECT_NEAR(mid.y, c.start.y, 1e-5f);
                EXPECT_TRUE(t.IsActive());
                // Left alive, this tween would start moving as soon as the unscaled pass sets the
                // time scale back to 1, and would disturb the later cases.
                t.Kill();
                continue;
            }
            EXPECT_NEAR(mid.x, c.mid.x, 1e-3f);
            EXPECT_NEAR(mid.y, c.mid.y, 1e-3f);
            EXPECT_GT(canvas->meshVersion(), meshBefore);
            Frames(30);
            const Vec2 end = c.read();
            EXPECT_FLOAT_EQ(end.x, c.end.x);
            EXPECT_FLOAT_EQ(end.y, c.end.y);
            EXPECT_FALSE(t.IsActive());
            // Back to where the next case starts.
            Time::SetTimeScale(1);
            group->SetAlpha(1);
            image->SetAlpha(1);
            image->SetFillAmount(0);
            rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
            panel->SetLocalScale({1, 1, 1});
            // Lets the canvas take in the reset now. Otherwise that rebuild would fall into the
            // next case's frames and could raise the mesh version even if its tween did nothing.
            Frames(1);
        }
    }
}

TEST_F(UiTweenTest, SizeDeltaEndsSilentlyWhenItsRectangleGoes) {
    int completions = 0;
    Tween t = Tween::SizeDelta(rect, Vec2{10, 10}, 1).OnComplete([&] { ++completions; });
    Frames(10);
    EXPECT_TRUE(t.IsActive());
    Destroy(panel);
    // With the 10 frames before, this goes past the tween's one second, so a completion that still
    // fired would be counted.
    Frames(60);  // the sanitizer fails the test on any touch of the freed rectangle
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine::test
