// The seven symbols: one per colour, each a different silhouette, each an outline a fan fills.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/visuals/RingSymbolShapes.h"

namespace visuals_test {
namespace {

using engine::Vec2;

std::vector<ObjectType> Colours() {
    std::vector<ObjectType> out;
    for (int i = 1; i <= kObjectTypeColourCount; ++i) out.push_back(static_cast<ObjectType>(i));
    return out;
}

bool Inside(const std::vector<Vec2>& outline, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec2 a = outline[i], b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// The outline sampled on a grid over its square.
std::vector<bool> Mask(const std::vector<Vec2>& outline) {
    // Samples sit at cell centres, from 0.5 / 40 * 2 - 1 = -0.975 up to 0.975. Each mask has the
    // same 1600 points in the same order, so two masks can be compared index by index.
    constexpr int kCells = 40;
    std::vector<bool> mask;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x)
            mask.push_back(
                Inside(outline, {(x + 0.5f) / kCells * 2 - 1, (y + 0.5f) / kCells * 2 - 1}));
    return mask;
}

TEST(RingSymbolShapes, EveryColourHasItsOwnShapeAndNoneHasNone) {
    std::set<RingSymbolShape> seen;
    for (ObjectType colour : Colours()) {
        const RingSymbolShape shape = RingSymbolShapeOf(colour);
        EXPECT_NE(shape, RingSymbolShape::None) << ObjectTypeName(colour);
        // insert reports false in second when an earlier colour already took the shape.
        EXPECT_TRUE(seen.insert(shape).second)
            << ObjectTypeName(colour) << " shares " << RingSymbolShapeName(shape);
    }
    EXPECT_EQ(RingSymbolShapeOf(ObjectType::None), RingSymbolShape::None);
    // A value outside the colours must fall back to None instead of picking up some shape.
    EXPECT_EQ(RingSymbolShapeOf(static_cast<ObjectType>(42)), RingSymbolShape::None);
    EXPECT_TRUE(RingSymbolOutline(RingSymbolShape::None).empty());
}

TEST(RingSymbolShapes, OutlinesStayInTheirSquareAndAFanAroundTheOriginFillsThem) {
    for (ObjectType colour : Colours()) {
        const RingSymbolShape shape = RingSymbolShapeOf(colour);
        SCOPED_TRACE(std::string(RingSymbolShapeName(shape)));
        const std::vector<Vec2>& outline = RingSymbolOutline(shape);
        ASSERT_GE(outline.size(), 3u);
        for (const Vec2 p : outline) {
            EXPECT_LE(std::abs(p.x), 1.0f);
            EXPECT_LE(std::abs(p.y), 1.0f);
        }
        // Counter-clockwise around the origin all the way: no fan triangle folds over.
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            // The cross product is twice the signed area of the triangle origin, a, b. Zero fails
            // too: an edge in line with the origin would give the fan an empty triangle. The
            // modulo above closes the outline from its last corner to its first.
            EXPECT_GT(a.x * b.y - a.y * b.x, 0) << "edge " << i;
        }
        // Positive turns alone would also accept an outline that runs around the origin twice; the
        // even-odd rule calls the origin outside there.
        EXPECT_TRUE(Inside(outline, {0, 0}));
    }
}

// Told apart by outline alone: any two differ over at least a fifth of what they cover.
TEST(RingSymbolShapes, AnyTwoSilhouettesDifferClearly) {
    const std::vector<ObjectType> colours = Colours();
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j) {
            const RingSymbolShape a = RingSymbolShapeOf(colours[i]);
            const RingSymbolShape b = RingSymbolShapeOf(colours[j]);
            const std::vector<bool> ma = Mask(RingSymbolOutline(a)),
                                    mb = Mask(RingSymbolOutline(b));
            int either = 0, differ = 0;
            for (size_t k = 0; k < ma.size(); ++k) {
                // Counts the samples covered by at least one shape, and below those covered by
                // exactly one. With 1000 covered, at least 200 must differ.
                either += ma[k] || mb[k];
                differ += ma[k] != mb[k];
            }
            EXPECT_GE(differ * 5, either)
                << RingSymbolShapeName(a) << " and " << RingSymbolShapeName(b) << " look alike";
        }
}

}  // namespace
}  // namespace visuals_test
