/*
 * Checks the colour difference formula against known values, then uses it to judge the simulated
 * colour deficiencies. The simulation tests compare differences before and after, so they rely on
 * the formula being right.
 */
#include <gtest/gtest.h>

#include "engine/render/ColorVision.h"

namespace engine {
namespace {

using ColorVision::Deficiency;

// Each Vec3 holds a Lab colour, lightness first, not RGB.
TEST(ColorVisionTest, DeltaE2000MatchesPublishedReferencePairs) {
    struct Case {
        Vec3 a, b;
        float expected;
    };
    // From the CIEDE2000 reference data set.
    const Case cases[] = {
        {{50, 2.6772f, -79.7751f}, {50, 0, -82.7485f}, 2.0425f},
        {{50, 3.1571f, -77.2803f}, {50, 0, -82.7485f}, 2.8615f},
        {{50, 2.8361f, -74.0200f}, {50, 0, -82.7485f}, 3.4412f},
        {{50, 0, 0}, {50, -1, 2}, 2.3669f},
        {{50, 2.5f, 0}, {73, 25, -18}, 27.1492f},
    };
    for (const Case& c : cases) EXPECT_NEAR(ColorVision::DeltaE2000(c.a, c.b), c.expected, 2e-3f);
}

// Greys carry no hue to lose, so black, middle grey and white must come out nearly unchanged for
// each deficiency.
TEST(ColorVisionTest, SimulationKeepsGreys) {
    for (Deficiency d :
         {Deficiency::Deuteranopia, Deficiency::Protanopia, Deficiency::Tritanopia}) {
        for (float g : {0.0f, 0.5f, 1.0f}) {
            Color seen = ColorVision::Simulate({g, g, g, 1}, d);
            EXPECT_NEAR(seen.r, g, 0.01f) << static_cast<int>(d);
            EXPECT_NEAR(seen.g, g, 0.01f) << static_cast<int>(d);
            EXPECT_NEAR(seen.b, g, 0.01f) << static_cast<int>(d);
        }
    }
}

TEST(ColorVisionTest, SimulationMergesTheClassicRedGreenPair) {
    for (Deficiency d : {Deficiency::Deuteranopia, Deficiency::Protanopia}) {
        const Color red = Color::Hex(0xC04000), green = Color::Hex(0x6C8000);
        // The limit is relative: after simulation less than half of the pair's original difference
        // may remain.
        EXPECT_LT(
            ColorVision::DeltaE2000(ColorVision::Simulate(red, d), ColorVision::Simulate(green, d)),
            ColorVision::DeltaE2000(red, green) * 0.5f);
    }
}

// Tritanopes confuse blue with blue-green; red-green dichromats keep them apart.
TEST(ColorVisionTest, TritanopiaMergesBlueWithBlueGreenOnly) {
    const Color blue = Color::Hex(0x0060FF), teal = Color::Hex(0x00A0A0);
    // Difference between the two colours as seen with d. None goes through the same path and
    // serves as the baseline.
    auto seen = [&](Deficiency d) {
        return ColorVision::DeltaE2000(ColorVision::Simulate(blue, d),
                                       ColorVision::Simulate(teal, d));
    };
    EXPECT_LT(seen(Deficiency::Tritanopia), seen(Deficiency::None) * 0.5f);
    EXPECT_GT(seen(Deficiency::Deuteranopia), seen(Deficiency::Tritanopia));
}

}  // namespace
}  // namespace engine
