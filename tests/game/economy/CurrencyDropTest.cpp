// Currency drops on the real manager scene: the pooled drop element's look and landing, the
// flying icon into the counter and the "+N" text, each paying once at the end of its effect.
#include <gtest/gtest.h>

#include "RewardTestSupport.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyDropElementController.h"
#include "game/economy/CurrencyDropManager.h"
#include "game/economy/CurrencyDropText.h"
#include "game/services/PoolingManager.h"

namespace reward_test {
namespace {

// Works on the hub, the counter and the stored coins set up by RewardTest, and adds the drop
// manager. The helpers find pieces in use by looking through the scene, because the drop calls are
// used here without a returned handle.
class CurrencyDropTest : public RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        // A fatal assertion leaves only the function it is in, so a failure in the base SetUp
        // still returns here. Without this check the next line could use a hub that was not set
        // up.
        if (HasFatalFailure()) return;
        drops = hub->CurrencyDropManager();
        ASSERT_NE(drops, nullptr);
    }
    // The one piece of a pool handed out right now.
    template <class T>
    T* Active() const {
        // Looks under the counter as well as the pool's parent because an amount text is handed
        // out as a child of the counter. The result is null both when nothing is found and when
        // there are several, so a leftover piece from an earlier step fails the caller's check
        // rather than being taken for the new one.
        std::vector<T*> found;
        hub->PoolingManager()->PoolParent()->GetComponentsInChildren<T>(found);
        Counter().node()->GetComponentsInChildren<T>(found);
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Finds the first active direct child of the counter named "Currency", or null. Icons back in
    // the pool are skipped because they are inactive.
    engine::Node* ActiveIcon() const {
        for (size_t i = 0; i < Counter().node()->childCount(); ++i) {
            engine::Node* n = Counter().node()->child(i);
            if (n->activeInHierarchy() && n->name() == "Currency") return n;
        }
        return nullptr;
    }
    // Drops the depth, leaving screen coordinates that can be compared with ScreenCentre. It needs
    // a main camera in the scene.
    static engine::Vec2 OnScreen(engine::Vec3 world) {
        const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    CurrencyDropManager* drops = nullptr;
};

TEST_F(CurrencyDropTest, AnElementShowsItsOwnLookAndLandsOnTheFloorNearItsStart) {
    struct Case {
        CurrencyDropElement kind;
        engine::Vec3 start;
        uint64_t seed;
    };
    const Case cases[] = {
        {CurrencyDropElement::Coin, {0, 1, 0}, 1},     {CurrencyDropElement::Coin, {2, 3, -1}, 2},
        {CurrencyDropElement::Coin, {-1, 0.5f, 2}, 3}, {CurrencyDropElement::Dollar, {0, 1, 0}, 4},
        {CurrencyDropElement::Diamond, {1, 2, 1}, 5},
    };
    // The stored coins carry over from case to case, so the expected total grows by 7 each time
    // and ends at 35.
    int paid = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("look " + std::to_string(static_cast<int>(c.kind)) + ", seed " +
                     std::to_string(c.seed));
        // Made anew for each case, so the count of one payment below refers to this drop alone.
        RaisedLog log({EventTypes::CurrencyEarned});
        // A fixed seed makes the drop's random draws repeat, so a failing case can be run again
        // with the seed shown in the trace.
        engine::Random::Seed(c.seed);
        drops->CurrencyDropElement(c.kind, c.start, 1, 7, 0, /*flyCurrency=*/true,
                                   /*currencyEndDelay=*/0.2f, /*jumpPower=*/1.5f,
                                   /*jumpTime=*/0.5f);
        auto* element = Active<CurrencyDropElementController>();
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(element->dropElements.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(element->dropElements[i]->activeSelf(), i == static_cast<size_t>(c.kind));
        EXPECT_EQ(element->node()->position(), c.start);
        EXPECT_EQ(element->node()->localScale(), (engine::Vec3{0, 0, 0}));

        // One frame more than the jump time of 0.5 s, so that adding up frame lengths cannot leave
        // the jump just short of its end.
        Run(0.5 + kDt);
        const engine::Vec3 at = element->node()->position();
        EXPECT_FLOAT_EQ(at.y, 0);
        // The landing point is random, so a range is checked: a start at (2, 3, -1) may land
        // anywhere with x from 0.5 to 3.5 and z from -2.5 to 0.5.
        EXPECT_LE(std::fabs(at.x - c.start.x), 1.5f);
        EXPECT_LE(std::fabs(at.z - c.start.z), 1.5f);
        EXPECT_EQ(element->node()->localScale(), (engine::Vec3{1, 1, 1}));

        // After its rest it hands over to a flying icon and goes back to the pool.
        Run(0.2);
        EXPECT_FALSE(element->node()->activeSelf());
        ASSERT_NE(ActiveIcon(), nullptr);
        EXPECT_TRUE(log.Of(EventTypes::CurrencyEarned).empty()) << "paid only when the icon lands";
        // Long enough for the icon's flight: the next test finds it unpaid after 0.95 s and paid
        // 0.1 s later.
        Run(1.05);
        const auto earned = log.Of(EventTypes::CurrencyEarned);
        ASSERT_EQ(earned.size(), 1u);
        EXPECT_EQ(earned[0].amount, 7);
        EXPECT_FALSE(earned[0].addIncrementally);
        paid += 7;
        EXPECT_EQ(StoredCoins(), paid);
    }
}

TEST_F(CurrencyDropTest, AFlyingIconGoesFromTheWorldPointIntoTheCounterThenPays) {
    RaisedLog log({EventTypes::CurrencyEarned});
    const engine::Vec3 world{0.9f, 0, 0};
    drops->FlyCurrency(world, 10, 0);
    engine::Node* icon = ActiveIcon();
    ASSERT_NE(icon, nullptr);
    engine::Engine::Step(0);  // laid out where it starts
    const auto* rect = icon->GetComponent<engine::ui::RectTransform>();
    const engine::Vec2 from = ScreenCentre(*rect), expected = OnScreen(world);
    EXPECT_NEAR(from.x, expected.x, 1);
    EXPECT_NEAR(from.y, expected.y, 1);

    Run(0.95);
    EXPECT_TRUE(log.Of(EventTypes::CurrencyEarned).empty());
    // A step of zero seconds lays the canvas out again without moving the flight on, so both
    // centres below are read from the current layout.
    engine::Engine::Step(0);
    const engine::Vec2 spot = ScreenCentre(*Counter().flyCurrencyTargetTransform.Get());
    const engine::Vec2 near = ScreenCentre(*rect);
    // Within a tenth of the starting distance counts as almost there, which avoids tying the test
    // to the exact easing of the flight.
    EXPECT_LT((near - spot).Length(), (from - spot).Length() * 0.1f) << "almost there";
    Run(0.1);
    EXPECT_FALSE(icon->activeSelf()) << "back in its pool";
    const auto earned = log.Of(EventTypes::CurrencyEarned);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].currencyId, 0);
    EXPECT_EQ(earned[0].amount, 10);
}

TEST_F(CurrencyDropTest, AnAmountTextReadsPlusTheAmountAndPaysWhenItsPopUpEnds) {
    RaisedLog log({EventTypes::CurrencyEarned});
    drops->CurrencyText({0, 0, 0}, 12, 0, 0.75f);
    auto* amount = Active<CurrencyDropText>();
    ASSERT_NE(amount, nullptr);
    engine::Node* piece = amount->node();
    EXPECT_EQ(amount->TargetText->text(), "+12");
    EXPECT_EQ(piece->parent(), Counter().node());
    EXPECT_EQ(piece->localScale(), (engine::Vec3{0, 0, 0}));

    // Stops one frame short of the 0.5 s pop-up, and the single frame after it must bring the
    // payment. This pins the moment of paying to one frame.
    Run(0.5 - kDt);
    EXPECT_TRUE(log.Of(EventTypes::CurrencyEarned).empty());
    Run(kDt);
    const auto earned = log.Of(EventTypes::CurrencyEarned);
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0].amount, 12);
    EXPECT_EQ(piece->localScale(), (engine::Vec3{0.75f, 0.75f, 0.75f})) << "paid before it shrinks";
    Run(0.1 - kDt);
    EXPECT_EQ(piece->localScale(), (engine::Vec3{0.75f, 0.75f, 0.75f})) << "it holds a moment";
    // The clock stood one frame before 0.6 s, so this runs to one frame past 0.9 s: 0.5 of pop-up,
    // 0.1 of hold and 0.3 of shrinking, with a frame to spare.
    Run(0.3 + 2 * kDt);
    EXPECT_FALSE(piece->activeSelf()) << "shrunk away, back in its pool";
    EXPECT_EQ(StoredCoins(), 12);
    // Counted again after the piece has gone back to its pool, to show that shrinking away does
    // not pay a second time.
    EXPECT_EQ(log.Of(EventTypes::CurrencyEarned).size(), 1u);
}

TEST_F(CurrencyDropTest, TimeScaleZeroHoldsADrop) {
    RaisedLog log({EventTypes::CurrencyEarned});
    const engine::Vec3 start{0, 1, 0};
    drops->CurrencyDropElement(CurrencyDropElement::Coin, start, 1, 3, 0, /*flyCurrency=*/false,
                               0.2f, 1.5f, 0.5f);
    auto* element = Active<CurrencyDropElementController>();
    ASSERT_NE(element, nullptr);
    engine::Time::SetTimeScale(0);
    // Three seconds is well over the 1.2 s plus a frame that the drop needs at normal speed, so an
    // effect running on unscaled time would have finished and paid by now.
    Run(3);
    EXPECT_EQ(element->node()->position(), start);
    EXPECT_EQ(element->node()->localScale(), (engine::Vec3{0, 0, 0}));
    engine::Time::SetTimeScale(1);
    // The parts are the jump of 0.5, the rest of 0.2 and another 0.5 until the payment, as long as
    // the amount text's pop-up above. The full time is needed because the pause must not have used
    // up any of it.
    Run(0.5 + 0.2 + 0.5 + kDt);
    EXPECT_EQ(log.Of(EventTypes::CurrencyEarned).size(), 1u);
    EXPECT_EQ(StoredCoins(), 3);
}

}  // namespace
}  // namespace reward_test
