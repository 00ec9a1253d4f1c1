/*
 * Packs sets of boxes and checks the result from three sides: a mixed set must lie inside a
 * power-of-two atlas without overlap or gross waste, sets too big for the given limit must yield
 * no packing, and a tiny set must not get a large atlas. Places are matched to boxes by index.
 */
#include <gtest/gtest.h>

#include "tools/atlas/ShelfPacker.h"

namespace atlas {
namespace {

// Strict comparisons let boxes touch: a box 30 wide at x = 0 and another at x = 30 do not overlap.
bool Overlap(const Box& a, const Place& pa, const Box& b, const Place& pb) {
    return pa.x < pb.x + b.width && pb.x < pa.x + a.width && pa.y < pb.y + b.height &&
           pb.y < pa.y + a.height;
}

TEST(ShelfPackerTest, PlacesEveryBoxInsideWithoutOverlapInAPowerOfTwoAtlas) {
    std::vector<Box> boxes;
    // The remainders scatter the sizes but repeat on each run, with widths within 20 to 109 and
    // heights within 16 to 115.
    for (int i = 0; i < 60; ++i) boxes.push_back({20 + (i * 37) % 90, 16 + (i * 53) % 100});
    const std::optional<Packing> p = Pack(boxes, 2048);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->places.size(), boxes.size());
    // A power of two has a single bit set, which this clears: 64 & 63 is 0, while 96 & 95 is 64.
    EXPECT_EQ(p->width & (p->width - 1), 0);
    EXPECT_EQ(p->height & (p->height - 1), 0);
    long long area = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        area += (long long)boxes[i].width * boxes[i].height;
        EXPECT_GE(p->places[i].x, 0);
        EXPECT_GE(p->places[i].y, 0);
        EXPECT_LE(p->places[i].x + boxes[i].width, p->width) << "box " << i;
        EXPECT_LE(p->places[i].y + boxes[i].height, p->height) << "box " << i;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(boxes[i], p->places[i], boxes[j], p->places[j]))
                << "boxes " << i << " and " << j;
        }
    }
    // Shelves and the power-of-two size waste room, but not three quarters of the atlas.
    EXPECT_GT(area * 4, (long long)p->width * p->height);
}

TEST(ShelfPackerTest, RefusesBoxesThatCannotFit) {
    struct Case {
        const char* name;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"wider than the largest atlas", {{300, 10}}},
        {"more than the largest atlas holds", std::vector<Box>(5, Box{128, 128})},
    };
    // A 256 x 256 atlas has room for four boxes of 128 x 128, so the fifth must make Pack refuse
    // the whole set.
    for (const Case& c : cases) EXPECT_FALSE(Pack(c.boxes, 256)) << c.name;
}

TEST(ShelfPackerTest, SmallSetsGetSmallAtlases) {
    const std::optional<Packing> p = Pack({{30, 30}, {30, 30}}, 1024);
    ASSERT_TRUE(p);
    // Side by side the boxes need 60 x 30, which fits 64 x 32; 32 x 32 has less area than the two
    // together.
    EXPECT_EQ(p->width * p->height, 64 * 32);
}

}  // namespace
}  // namespace atlas
