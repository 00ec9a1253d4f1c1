// The static helpers: remapping, nearest component, the integer vector, layer masks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/utility/LayerMaskExtension.h"
#include "game/utility/ZavoMathf.h"
#include "game/utility/ZavoVector2Int.h"

namespace utility_test {
namespace {

using Zavo::Extensions::LayerMaskExtension;
using Zavo::Utility::ZavoMathf;
using Zavo::Utility::ZavoVector2Int;

// Exercises the static helpers mostly through tables of inputs and expected results: remapping
// between ranges, finding the nearest component, converting and adding integer vectors, and
// testing a layer number against a mask. Only the nearest search needs nodes with positions, so it
// alone has a fixture that resets the engine and loads a scene; the other tests work on plain
// values. The tables lean toward the edges, such as reversed and empty ranges, NaN, sums past the
// integer limits and layer numbers outside the mask.
TEST(ZavoMathfTest, RemapMapsClampedAndCopesWithReversedAndEmptyRanges) {
    struct Case {
        float value, x1, y1, x2, y2, expected;
    };
    // The value's clamped share of x1..y1 is carried over to x2..y2: 2.5 in 10..0 is 0.75 of the
    // way, which gives 175 in 100..200. The empty ranges 4..4 and 0..0 must give the start of the
    // target, 1 and 3, as a share would mean dividing by zero.
    const Case cases[] = {
        {5, 0, 10, 100, 200, 150},    {-3, 0, 10, 100, 200, 100}, {20, 0, 10, 100, 200, 200},
        {7, 4, 4, 1, 2, 1},           {10, 10, 0, 100, 200, 100}, {0, 10, 0, 100, 200, 200},
        {2.5f, 10, 0, 100, 200, 175}, {12, 10, 0, 100, 200, 100}, {5, 0, 10, 200, 100, 150},
        {2.5f, 0, 10, 200, 100, 175}, {0, 0, 0, 3, 9, 3},         {1, 0, 4, -1, 1, -0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ZavoMathf::Remap(c.value, c.x1, c.y1, c.x2, c.y2), c.expected)
            << "Remap(" << c.value << ", " << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2
            << ")";
}

class FindClosestTest : public ::testing::Test {
protected:
    class Marker : public engine::Component {};
    void SetUp() override {
        engine::Engine::Reset();
        engine::SceneManager::Register("Points", "Points", {});
        engine::SceneManager::LoadScene("Points");
        engine::Engine::Step(1 / 60.f);
        scene = engine::SceneManager::GetSceneByName("Points");
    }
    void TearDown() override { engine::Engine::Reset(); }
    Marker* At(engine::Vec3 p) {
        engine::Node* n = scene->CreateNode("Marker");
        n->SetPosition(p);
        return n->AddComponent<Marker>();
    }
    engine::Scene* scene = nullptr;
};

TEST_F(FindClosestTest, PicksTheNearestAndTheEarliestOfEquals) {
    Marker* far = At({10, 0, 0});
    Marker* left = At({-2, 0, 0});
    Marker* right = At({2, 0, 0});
    Marker* up = At({0, 2.5f, 0});
    using List = std::vector<Marker*>;
    // Left and right both lie 2 from the origin and up lies 2.5, so the order in the list decides;
    // swapping the two swaps the answer.
    EXPECT_EQ(ZavoMathf::FindClosest({}, List{far, left, right, up}), left);
    EXPECT_EQ(ZavoMathf::FindClosest({}, List{far, right, left, up}), right);
    EXPECT_EQ(ZavoMathf::FindClosest({0, 3, 0}, List{far, left, right, up}), up);
    // Null entries are passed over. From x = 9, far is 1 away and left is 11.
    EXPECT_EQ(ZavoMathf::FindClosest({9, 0, 0}, List{nullptr, left, far}), far);
    EXPECT_EQ(ZavoMathf::FindClosest({}, List{}), nullptr);
    EXPECT_EQ(ZavoMathf::FindClosest({}, List{nullptr}), nullptr);
}

TEST(ZavoVector2IntTest, TruncatesTowardZeroAndHoldsAtTheEnds) {
    constexpr float kHuge = 1e20f;
    struct Case {
        engine::Vec2 from;
        ZavoVector2Int expected;
    };
    // Converting NaN or a float beyond the int32 range is undefined in C++, so the expected
    // results are fixed here: 0 for NaN and the nearest limit for 1e20.
    const Case cases[] = {
        {{2.9f, -2.9f}, {2, -2}},
        {{-0.5f, 0.5f}, {0, 0}},
        {{7, -7}, {7, -7}},
        {{kHuge, -kHuge},
         {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}},
        {{std::nanf(""), 3.99f}, {0, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZavoVector2Int(c.from), c.expected) << c.from.x << ", " << c.from.y;
        // Starting from 5, 5 exposes a component that SetFromVector2 fails to overwrite, since no
        // case expects a 5.
        ZavoVector2Int v{5, 5};
        v.SetFromVector2(c.from);
        EXPECT_EQ(v, c.expected);
    }
    EXPECT_EQ(ZavoVector2Int(3, -4).GetVector2(), (engine::Vec2{3, -4}));
}

TEST(ZavoVector2IntTest, AddSumsEachComponentAndNeverWraps) {
    ZavoVector2Int v{2, -2};
    v.Add({3, 10});
    EXPECT_EQ(v, (ZavoVector2Int{5, 8}));
    // One below the maximum plus 5, and the minimum minus 1, both leave the int32 range. Signed
    // overflow is undefined, so each sum has to stop at its own end.
    ZavoVector2Int edge{std::numeric_limits<int32_t>::max() - 1,
                        std::numeric_limits<int32_t>::min()};
    edge.Add({5, -1});
    EXPECT_EQ(edge, (ZavoVector2Int{std::numeric_limits<int32_t>::max(),
                                    std::numeric_limits<int32_t>::min()}));
}

TEST(LayerMaskExtensionTest, ContainsTheLayersWhoseBitsAreSet) {
    const engine::LayerMask mask = engine::LayerMask::Of(0) | engine::LayerMask::Of(8);
    struct Case {
        int layer;
        bool in;
    };
    // Layers -1 and 32 name no bit, and shifting a 32-bit value by them would be undefined, so
    // they must simply count as absent.
    for (const Case& c : {Case{8, true}, Case{0, true}, Case{9, false}, Case{1, false},
                          Case{-1, false}, Case{32, false}})
        EXPECT_EQ(LayerMaskExtension::Contains(mask, c.layer), c.in) << "layer " << c.layer;
    EXPECT_TRUE(LayerMaskExtension::Contains(engine::LayerMask::Of(31), 31));
}

}  // namespace
}  // namespace utility_test
