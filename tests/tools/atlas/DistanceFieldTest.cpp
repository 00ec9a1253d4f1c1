#include <gtest/gtest.h>

#include <cmath>

#include "tools/atlas/DistanceField.h"

namespace atlas {
namespace {

// A disc of `radius` small pixels, drawn `k` times larger with anti-aliased edges (coverage
// estimated from 4x4 samples a large pixel), centred in a `size` x `size` small-pixel square.
Coverage Disc(int size, float radius, int k) {
    Coverage cov(size * k, size * k);
    const float centre = float(size * k) / 2, r = radius * float(k);
    for (int y = 0; y < cov.height; ++y) {
        for (int x = 0; x < cov.width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float px = float(x) + (float(sx) + 0.5f) / 4 - centre;
                    const float py = float(y) + (float(sy) + 0.5f) / 4 - centre;
                    hits += px * px + py * py <= r * r ? 1 : 0;
                }
            }
            cov.at(x, y) = float(hits) / 16;
        }
    }
    return cov;
}

TEST(DistanceFieldTest, DiscFieldIsTheDistanceToItsCircle) {
    constexpr int kSize = 40, kOversample = 8;
    constexpr float kRadius = 12;
    const Field field = Downsample(SignedDistance(Disc(kSize, kRadius, kOversample)), kOversample);
    ASSERT_EQ(field.width, kSize);
    ASSERT_EQ(field.height, kSize);
    // Texel centres along a ray from the middle (the texel centre at 20.5 is 0.5 off the disc's
    // centre at 20) to beyond the circle: the field is the radius minus the distance. The
    // tolerance covers the block average, which blunts the cone's tip at the centre a little.
    for (int x = 20; x < kSize; ++x) {
        const float fromCentre = std::hypot(float(x) + 0.5f - 20.0f, 0.5f);
        EXPECT_NEAR(field.at(x, 20), kRadius - fromCentre, 0.08f) << "texel " << x;
    }
    // Diagonal too: the transform is Euclidean, not a chessboard or city-block distance.
    for (int i = 0; i < 20; ++i) {
        const float fromCentre = std::hypot(float(i) + 0.5f, float(i) + 0.5f);
        EXPECT_NEAR(field.at(20 + i, 20 + i), kRadius - fromCentre, 0.08f) << "step " << i;
    }
}

TEST(DistanceFieldTest, EncodingPutsTheOutlineAtOneHalfAndFallsOffOutside) {
    constexpr int kSize = 40, kOversample = 8;
    constexpr float kRadius = 12, kSpread = 6;
    const Field field = Downsample(SignedDistance(Disc(kSize, kRadius, kOversample)), kOversample);
    EXPECT_EQ(Encode(field.at(20, 20), kSpread), 255);  // deep inside
    // The texel whose centre lies nearest the circle (x + 0.5 - 20 ~ 12).
    EXPECT_NEAR(Encode(field.at(31, 20), kSpread), 128, 10);
    int previous = 256;
    for (int x = 31; x < kSize; ++x) {
        const int v = Encode(field.at(x, 20), kSpread);
        EXPECT_LT(v, previous) << "texel " << x;
        previous = v;
        if (v == 0) break;
    }
    EXPECT_EQ(Encode(field.at(39, 20), kSpread), 0);  // past the spread
}

TEST(DistanceFieldTest, HardAndHalfCoveredEdgesPlaceTheOutline) {
    // One row: empty, empty, a half-covered pixel, full, full. The outline runs through the half
    // pixel's centre; a hard step from empty to full puts it between the two pixels.
    struct Case {
        const char* name;
        std::vector<float> row;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"half-covered pixel", {0, 0, 0.5f, 1, 1}, {-2, -1, 0, 1, 2}},
        {"hard step", {0, 0, 1, 1, 1}, {-1.5f, -0.5f, 0.5f, 1.5f, 2.5f}},
        {"three-quarter pixel", {0, 0, 0.75f, 1, 1}, {-1.75f, -0.75f, 0.25f, 1.25f, 2.25f}},
    };
    for (const Case& c : cases) {
        Coverage cov(int(c.row.size()), 1);
        cov.values = c.row;
        const Field f = SignedDistance(cov);
        for (size_t i = 0; i < c.row.size(); ++i) {
            EXPECT_NEAR(f.distances[i], c.expected[i], 1e-5f) << c.name << ", pixel " << i;
        }
    }
}

TEST(DistanceFieldTest, ShapesWithoutAnEdgeAreFarInsideOrOutside) {
    Coverage empty(4, 3), full(4, 3);
    full.values.assign(full.values.size(), 1.0f);
    for (float d : SignedDistance(empty, 99).distances) EXPECT_EQ(d, -99);
    for (float d : SignedDistance(full, 99).distances) EXPECT_EQ(d, 99);
}

TEST(DistanceFieldTest, DownsampleAveragesBlocksInSmallPixels) {
    Field big{4, 2, {0, 2, 4, 4, 2, 4, 8, 8}};
    const Field small = Downsample(big, 2);
    ASSERT_EQ(small.width, 2);
    ASSERT_EQ(small.height, 1);
    EXPECT_FLOAT_EQ(small.distances[0], 1.0f);  // (0 + 2 + 2 + 4) / 4, halved
    EXPECT_FLOAT_EQ(small.distances[1], 3.0f);  // (4 + 4 + 8 + 8) / 4, halved
}

}  // namespace
}  // namespace atlas
