#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "game/gameplay/PieceShapes.h"
#include "game/visuals/PieceLooks.h"

namespace {

using engine::Vec3;

// A pillar's segments are open tubes: what closes the pillar at the top is the cap's ball, which
// must cover the top segment's opening on every pillar height, or the pillar shows a hole.
TEST(PieceLooksTest, TheCapCoversTheTopSegmentsOpeningAndSegmentsHaveNoEndDiscs) {
    const PieceLooks& look = PieceLooks::Shared();
    const auto& segment = look.segment->vertices();
    float top = 0, opening = 1;
    for (Vec3 p : segment) top = std::max(top, p.y);
    for (Vec3 p : segment)
        if (std::abs(p.y - top) < 1e-5f) opening = std::min(opening, std::hypot(p.x, p.z));
    // An end disc would reach the axis.
    EXPECT_GT(opening, PillarShape::kRadius / 2);

    float ball = 0;
    for (Vec3 p : look.cap->vertices()) ball = std::max(ball, p.Length());
    // Segment i is centred at kSegmentStart + kSegmentStep * i and the cap of n shown segments at
    // kSegmentStart + kSegmentStep * n: the cap stands one step above the top segment's centre.
    const float below = PillarShape::kSegmentStep - top;
    ASSERT_LT(below, ball);
    // The ball's cut at the opening's height is wider than the opening.
    EXPECT_GT(std::sqrt(ball * ball - below * below), opening);
}

}  // namespace
