// The tutorial hand's press loop: the fingertip reaches the centre of the hint's rectangle and
// the ring pulses there, on unscaled time (a paused game still shows it), looping, and from the
// start again each time the hint is shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TapHint.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class TapHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::SceneManager::Register("TapHintScene", "Tests/TapHintScene",
                                       [this](engine::Scene& s) {
                                           engine::Node* canvas = s.CreateNode("Canvas");
                                           canvas->AddComponent<engine::ui::Canvas>();
                                           hint = BuildTapHint(canvas);
                                       });
        engine::SceneManager::LoadScene("TapHintScene", engine::LoadSceneMode::Single);
        engine::Engine::Step(kFrame);
        ASSERT_NE(hint, nullptr);
        press = hint->Find("TutorialHandPress")->GetComponent<engine::ui::RectTransform>();
        ring = hint->Find("TutorialHandRing")->GetComponent<engine::ui::Image>();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::SceneManager::Reset();
        engine::Engine::Reset();
    }
    static void Run(double seconds) { engine::HeadlessDriver(kFrame).RunSeconds(seconds); }
    // The fingertip's distance from the centre of the hint.
    float Reach() const {
        const engine::Vec2 p = press->anchoredPosition();
        return std::hypot(p.x, p.y);
    }

    engine::Node* hint = nullptr;
    engine::ui::RectTransform* press = nullptr;
    engine::ui::Image* ring = nullptr;
};

TEST_F(TapHintTest, StartsHiddenAndPressesInALoopEvenWhileTheGameIsPaused) {
    EXPECT_FALSE(hint->activeSelf());
    engine::Time::SetTimeScale(0);
    hint->SetActive(true);
    Run(kFrame);
    const float hover = Reach();
    EXPECT_GT(hover, 20) << "hovering beside the point before the press";
    EXPECT_EQ(ring->color().a, 0) << "no ring before the press";
    for (int loop = 0; loop < 2; ++loop) {
        SCOPED_TRACE("press " + std::to_string(loop + 1));
        Run(0.35);  // pressed in
        EXPECT_LT(Reach(), 1) << "the fingertip on the point";
        Run(0.2);
        EXPECT_GT(ring->color().a, 0.3f) << "the ring pulses out under the fingertip";
        Run(0.75);  // up again and resting: one loop is 1.3 s
        EXPECT_NEAR(Reach(), hover, 1);
    }
}

TEST_F(TapHintTest, ShowingItAgainStartsThePressOver) {
    hint->SetActive(true);
    Run(0.35);
    ASSERT_LT(Reach(), 1);
    hint->SetActive(false);
    Run(0.2);
    hint->SetActive(true);
    Run(kFrame);
    EXPECT_GT(Reach(), 20) << "hovering again, not pressed where it stopped";
}

}  // namespace
