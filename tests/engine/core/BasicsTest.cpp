/*
 * Small checks of the core helpers: Ref, Random, Time, Log and the rotation and matrix maths.
 * Random, Time and Log keep their state globally, so the tests seed, reset or detach around their
 * own use and don't depend on what ran before.
 */
#include <gtest/gtest.h>

#include <set>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine::test {
namespace {

TEST(RefTest, ReadsEmptyAfterDestructionAndSurvivesCopies) {
    auto obj = std::make_unique<Object>();
    Ref<Object> a = obj.get();
    Ref<Object> b = a;
    Ref<Object> c;
    c = std::move(b);
    EXPECT_EQ(a.Get(), obj.get());
    EXPECT_EQ(c.Get(), obj.get());
    EXPECT_FALSE(b);
    obj.reset();
    EXPECT_FALSE(a);
    EXPECT_FALSE(c);
    EXPECT_EQ(a.Get(), nullptr);
}

TEST(RandomTest, SeedRepeatsTheSequence) {
    Random::Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Random::Seed(1);
    struct Case {
        int lo, hi;
    };
    // The last two ranges are empty or reversed and yield lo; Case{-3, 3} yields the six values -3
    // to 2.
    for (Case c : {Case{0, 1}, Case{0, 2}, Case{-3, 3}, Case{5, 5}, Case{10, 4}}) {
        std::set<int> seen;
        // With at most six possible values, 2000 draws from a fixed seed are enough to see each of
        // them.
        for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(c.lo, c.hi));
        if (c.hi <= c.lo) {
            EXPECT_EQ(seen, std::set<int>{c.lo});
        } else {
            EXPECT_EQ(*seen.begin(), c.lo);
            EXPECT_EQ(*seen.rbegin(), c.hi - 1) << "upper bound is exclusive";
            EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo);
        }
    }
    // Start at the opposite ends, so the first draw replaces both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float f = Random::Range(0.25f, 0.75f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        EXPECT_LE(Random::InsideUnitSphere().LengthSquared(), 1.0f);
    }
    EXPECT_GE(lo, 0.25f);
    EXPECT_LE(hi, 0.75f);
    EXPECT_LT(lo, 0.26f);
    EXPECT_GT(hi, 0.74f);
}

TEST(TimeTest, ScaleAffectsGameTimeOnly) {
    Time::Reset();
    Time::BeginFrame(0.5f);
    Time::SetTimeScale(0);
    Time::BeginFrame(0.5f);
    Time::SetTimeScale(2);
    Time::BeginFrame(0.25f);
    // Game time adds 0.5 * 1 + 0.5 * 0 + 0.25 * 2 = 1.0, while unscaled time adds 0.5 + 0.5 + 0.25
    // = 1.25.
    EXPECT_DOUBLE_EQ(Time::time(), 1.0);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(Time::frameCount(), 3u);
    // A negative scale is clamped to 0, so game time can't run backwards.
    Time::SetTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0);
    Time::Reset();
}

TEST(LogTest, SinksSeeEveryLineUntilDetached) {
    std::vector<std::string> lines;
    Log::SinkId id = Log::Attach([&](LogLevel level, std::string_view l) {
        lines.push_back((level == LogLevel::Error ? "E " : "I ") + std::string(l));
    });
    Log::Info("one");
    Log::Error("two");
    // The sink holds a reference to the local lines, so it must be gone before the test returns.
    Log::Detach(id);
    Log::Info("three");
    EXPECT_EQ(lines, (std::vector<std::string>{"I one", "E two"}));
}

TEST(MathTest, RotationsRoundTrip) {
    struct Case {
        Vec3 euler;
    };
    for (Case c : {Case{{0, 90, 0}}, Case{{30, 45, 10}}, Case{{-20, 200, 5}}, Case{{0, 0, 90}}}) {
        Quat q = Quat::Euler(c.euler);
        Quat back = Quat::Euler(q.EulerAngles());
        // Compares the rotations by angle, because different Euler triples can describe the same
        // one.
        EXPECT_LT(Angle(q, back), 0.01f);
        Mat4 m = Mat4::TRS({1, 2, 3}, q, {2, 2, 2});
        Vec3 p{0.5f, -1, 4};
        Vec3 viaMatrix = m.MultiplyPointAffine(p);
        // TRS scales first, then rotates, then translates.
        Vec3 direct = Vec3{1, 2, 3} + q * (p * 2.0f);
        EXPECT_LT(Distance(viaMatrix, direct), 1e-4f);
        EXPECT_LT(Distance(m.Inverse().MultiplyPointAffine(viaMatrix), p), 1e-4f);
    }
    Quat look = Quat::LookRotation({1, 0, 0});
    EXPECT_LT(Distance(look * Vec3::Forward(), {1, 0, 0}), 1e-5f);
}

}  // namespace
}  // namespace engine::test
