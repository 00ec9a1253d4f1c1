// The colour theme: the shuffle, the block colour's steps, the backdrop's targets and its drift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/visuals/ColorController.h"

namespace visuals_test {
namespace {

using engine::Color;

// Pins down the colour theme: it shuffles a palette into a working list of its own, hands out a
// block colour that steps from one entry to the next, and drifts a two-colour backdrop toward
// targets taken from the same list. Theme adds a controller with a fresh black material to a live
// scene; the tests then call BlockColor and nextColor directly or let frames run. These routes
// share state, since a wrap in BlockColor also moves the backdrop's target on. The shuffle draws
// from the engine's random generator, so a test that cares about the order must seed before
// calling Theme.
constexpr float kFrame = 1.0f / 64;  // 5 s is 320 frames exactly

// Entry i carries i in every colour, so the working list shows where each entry came from.
std::shared_ptr<const ColorPalette> Numbered(int entries) {
    auto palette = std::make_shared<ColorPalette>();
    for (int i = 0; i < entries; ++i) {
        // Sixteenths are exact in float, so colours can be compared without a tolerance. Entry
        // numbers above 16 would leave the 0..1 range.
        const float v = static_cast<float>(i) / 16;
        palette->colors.push_back({{v, 0, 0, 1}, {0, v, 0, 1}, {0, 0, v, 1}});
    }
    return palette;
}
int NumberOf(const ColorBP& entry) {
    // Undoes Numbered: a red of 3/16 gives 3, and the added half keeps a slightly low product from
    // being cut to 2.
    return static_cast<int>(entry.blockColor.r * 16 + 0.5f);
}

class ColorControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Random::Seed(5);
        engine::SceneManager::Register("Theme", "Theme", {});
        engine::SceneManager::LoadScene("Theme");
        engine::Engine::Step(kFrame);
        scene = engine::SceneManager::GetSceneByName("Theme");
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Created at once: the scene is live.
    ColorController* Theme(std::shared_ptr<const ColorPalette> palette, float delta = 0.25f,
                           float speed = 0) {
        // Each call replaces the material, so backdrop belongs to the controller made last. The
        // default speed of 0 holds the drift still for tests that look only at indices or block
        // colours.
        backdrop = engine::Material::Gradient(Color::Black(), Color::Black());
        return scene->CreateNode("Camera")->AddComponent<ColorController>(std::move(palette),
                                                                          backdrop, delta, speed);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(kFrame);
    }

    engine::Scene* scene = nullptr;
    std::shared_ptr<engine::Material> backdrop;
};

TEST_F(ColorControllerTest, TheShuffleIsOneCycleThroughEveryEntryAndLeavesThePaletteAlone) {
    for (int entries = 2; entries <= 7; ++entries) {
        const auto palette = Numbered(entries);
        const std::vector<ColorBP> authored = palette->colors;
        std::set<std::vector<int>> orders;
        for (uint64_t seed = 0; seed < 200; ++seed) {
            engine::Random::Seed(seed);
            ColorController* theme = Theme(palette);
            ASSERT_EQ(theme->colors.size(), static_cast<size_t>(entries));
            std::vector<int> order;
            for (const ColorBP& e : theme->colors) order.push_back(NumberOf(e));
            // One cycle: following "slot -> the entry it holds" from 0 visits every slot once.
            int slot = 0, steps = 0;
            // The order 1, 2, 0 runs 0, 1, 2 and back in three steps. Two swapped pairs, 1, 0, 3,
            // 2, would return after two of four and fail. The bound on steps ends the walk if a
            // faulty list never leads back to 0.
            do {
                ASSERT_NE(order[slot], slot) << entries << " entries, seed " << seed;
                slot = order[slot];
                ++steps;
            } while (slot != 0 && steps <= entries);
            EXPECT_EQ(steps, entries) << entries << " entries, seed " << seed;
            orders.insert(order);
            // Removed at once, so that the controllers of 200 seeds do not pile up in the live
            // scene.
            engine::Engine::DestroyImmediate(theme->node());
        }
        // The palette is shared and read-only, so the shuffle must work on a copy.
        EXPECT_EQ(palette->colors, authored);
        // Every cyclic order turns up: (entries - 1)! of them.
        if (entries <= 4) {
            // Two, three and four entries have 1, 2 and 6 cyclic orders, which 200 seeds are
            // enough to reach. Seven entries have 720, more than there are seeds, so larger lists
            // are left out.
            size_t cycles = 1;
            for (int k = 2; k < entries; ++k) cycles *= k;
            EXPECT_EQ(orders.size(), cycles) << entries << " entries";
        }
    }
}

TEST_F(ColorControllerTest, TheSameSeedGivesTheSameOrder) {
    std::vector<std::vector<ColorBP>> runs;
    for (int run = 0; run < 2; ++run) {
        // Each run builds its own palette and controller, so only the seed can make the two orders
        // agree.
        engine::Random::Seed(42);
        runs.push_back(Theme(Numbered(6))->colors);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(ColorControllerTest, BlockColourStepsByDeltaAndWrapsOntoTheNextPair) {
    ColorController* theme = Theme(Numbered(4), /*delta=*/0.25f);
    const Color first = theme->colors[0].blockColor, second = theme->colors[1].blockColor;
    // Quarters add up exactly in float, so the fifth read lands on a blend of 1 instead of
    // slipping past it and wrapping early.
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const Color c = theme->BlockColor();
        EXPECT_EQ(c, engine::Lerp(first, second, t)) << "blend " << t;
    }
    // The end of one pair is the start of the next, so the wrap repeats the colour just shown and
    // causes no jump.
    EXPECT_EQ(theme->BlockColor(), second);  // time 1.25 > 1: back to 0 on the next pair
    EXPECT_EQ(theme->time, 0);
    EXPECT_EQ(theme->blockIndexFrom, 1);
    EXPECT_EQ(theme->blockIndexTo, 2);
    // The wrap moves the backdrop's indices too, although its first move aims at entry 1 once
    // more, not at entry 2.
    EXPECT_EQ(theme->bgIndexFrom, 1);
    EXPECT_EQ(theme->bgIndexTo, 2);
    EXPECT_EQ(theme->bottomBGTo, theme->colors[1].BottomColor);
}

TEST_F(ColorControllerTest, WithTwoEntriesTheIndicesAlternate) {
    ColorController* theme = Theme(Numbered(2), /*delta=*/0.6f);
    std::vector<int> from, to;
    for (int i = 0; i < 8; ++i) {
        theme->BlockColor();
        from.push_back(theme->blockIndexFrom);
        to.push_back(theme->blockIndexTo);
    }
    // Reads at time 0, 0.6, then a wrap every second read.
    EXPECT_EQ(from, (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 1}));
    // The third read would reach 1.2, so it wraps onto the pair 1 and 0; the fifth wraps back to 0
    // and 1.
    EXPECT_EQ(to, (std::vector<int>{1, 1, 0, 0, 1, 1, 0, 0}));
}

TEST_F(ColorControllerTest, StartsOnEntryZeroAimingTwiceAtEntryOne) {
    ColorController* theme = Theme(Numbered(5));
    const auto& c = theme->colors;
    EXPECT_EQ(theme->bgTopColor, c[0].TopColor);
    EXPECT_EQ(theme->bgBottomColor, c[0].BottomColor);
    EXPECT_EQ(theme->topBGTo, c[1].TopColor);
    EXPECT_EQ(theme->bottomBGTo, c[1].BottomColor);
    EXPECT_EQ(theme->bgIndexFrom, 0);
    EXPECT_EQ(theme->bgIndexTo, 1);
    // Time starts one delta below zero because a read advances it before blending, which puts the
    // first read at exactly 0.
    EXPECT_EQ(theme->time, -0.25f);
    theme->nextColor();
    EXPECT_EQ(theme->bottomBGTo, c[1].BottomColor);  // the second target is entry 1 again
    theme->nextColor();
    // From the first move on, the target's entry equals bgIndexFrom, one behind bgIndexTo.
    EXPECT_EQ(theme->bottomBGTo, c[2].BottomColor);
    // These three moves make five in all, a full round of five entries.
    theme->nextColor();
    theme->nextColor();
    theme->nextColor();
    EXPECT_EQ(theme->bgIndexFrom, 0);  // around the list
    EXPECT_EQ(theme->bgIndexTo, 1);
}

TEST_F(ColorControllerTest, TheTargetMovesOnEveryFiveSecondsOfGameTime) {
    // Reaching a target also moves the theme on, so a speed of 0 leaves the five-second timer as
    // the only cause.
    ColorController* theme = Theme(Numbered(6), 0.25f, /*speed=*/0);  // never arrives
    auto at = [&](int frames) {
        Frames(frames);
        return theme->bgIndexFrom;
    };
    // 320 frames of 1/64 s make 5 s, so frame 319 is the last one before the move.
    EXPECT_EQ(at(319), 0);
    EXPECT_EQ(at(1), 1);  // 5 s
    EXPECT_EQ(at(319), 1);
    EXPECT_EQ(at(1), 2);  // 10 s
    engine::Time::SetTimeScale(0);
    // 640 frames would be 10 s, enough for two moves if the timer ran on real time.
    EXPECT_EQ(at(640), 2);  // stands still with the game
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(at(320), 3);
}

TEST_F(ColorControllerTest, TheBackdropApproachesItsTargetAndTheMaterialShowsIt) {
    ColorController* theme = Theme(Numbered(3), 0.25f, /*speed=*/4);  // 1/16 of the way a frame
    const Color top = theme->bgTopColor, target = theme->topBGTo;
    Frames(1);
    // The blend for a frame is speed times frame time, 4/64, taken from the current colour and not
    // from the starting one.
    EXPECT_EQ(theme->bgTopColor, engine::Lerp(top, target, 1.0f / 16));
    EXPECT_EQ(backdrop->GetColor("_TopColor"), theme->bgTopColor);
    EXPECT_EQ(backdrop->GetColor("_BottomColor"), theme->bgBottomColor);
    engine::Time::SetTimeScale(0);
    const Color held = theme->bgTopColor;
    Frames(10);
    EXPECT_EQ(theme->bgTopColor, held);
    engine::Time::SetTimeScale(1);
    Frames(63);  // a second in all: 15/16 of the remaining way a frame, not arrived yet
    // Each moving frame keeps 15/16 of the gap. The paused frames add nothing, so 1 + 63 frames
    // leave about 0.016 of it. Green is compared because Numbered puts the top colour's value
    // there.
    const float remaining = std::pow(15.0f / 16, 64.0f);
    EXPECT_NEAR(theme->bgTopColor.g, target.g + (top.g - target.g) * remaining, 1e-5f);
    EXPECT_EQ(theme->topBGTo, target);
}

TEST_F(ColorControllerTest, AnArrivedBottomColourTakesTheNextTargetAtOnce) {
    auto palette = std::make_shared<ColorPalette>();
    // The top colours differ, so the moves below show that the bottom colour alone decides
    // arrival.
    for (int i = 0; i < 4; ++i)  // bottoms all alike: always arrived
        palette->colors.push_back({Color::White(), {i / 4.0f, 0, 0, 1}, Color::Black()});
    ColorController* theme = Theme(palette, 0.25f, /*speed=*/1);
    EXPECT_EQ(theme->bgIndexFrom, 0);
    // One frame gives one move, long before five seconds are up; arrival does not run through
    // several entries in a single frame.
    Frames(1);
    EXPECT_EQ(theme->bgIndexFrom, 1);
    Frames(1);
    EXPECT_EQ(theme->bgIndexFrom, 2);
}

TEST_F(ColorControllerTest, APaletteWithoutEntriesLeavesTheBackdropAloneAndSaysSo) {
    std::vector<std::string> errors;
    // The sink writes into errors, so errors is declared first and outlives it. Lines of other
    // levels are ignored.
    engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    // A missing palette and one with no entries must behave alike.
    for (auto palette : {std::shared_ptr<const ColorPalette>(),
                         std::shared_ptr<const ColorPalette>(Numbered(0))}) {
        errors.clear();
        ColorController* theme = Theme(palette);
        Frames(2);
        EXPECT_EQ(theme->BlockColor(), Color::White());
        theme->nextColor();
        EXPECT_EQ(backdrop->GetColor("_TopColor"), Color::Black());
        // Exactly one line is expected after two frames, a colour read and a call to nextColor, so
        // none of them may repeat the message.
        EXPECT_EQ(errors, (std::vector<std::string>{
                              "ColorController on 'Camera': no palette entries to show; the "
                              "backdrop keeps its colours"}));
    }
}

TEST_F(ColorControllerTest, APaletteOfOneHoldsItsColour) {
    ColorController* theme = Theme(Numbered(1), 0.5f, 2);
    // Both ends of the blend are the same entry, so the colour holds even across the wrap on the
    // fourth read.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(theme->BlockColor(), theme->colors[0].blockColor);
    // 400 frames are 6.25 s, which takes the single entry past the five-second move as well.
    Frames(400);
    EXPECT_EQ(backdrop->GetColor("_BottomColor"), theme->colors[0].BottomColor);
}

}  // namespace
}  // namespace visuals_test
