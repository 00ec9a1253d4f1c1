// The symbol's plate on the ring: on the tube, on the camera's side, facing out, and refused for
// an outline or a ring that cannot make one.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/visuals/RingSymbolMesh.h"
#include "game/visuals/RingSymbolShapes.h"

namespace visuals_test {
namespace {

using engine::Vec3;

// Distance of a point from the tube's centre line (a circle of ringRadius in the XZ plane).
float OffTube(Vec3 p, const RingSymbolPlacement& place) {
    // Signed height above the tube's surface: the first root is the distance from the centre
    // line's circle within the plane, the second adds y. Zero is on the surface, negative is
    // within the tube and positive is above it.
    const float across = std::sqrt(p.x * p.x + p.z * p.z) - place.ringRadius;
    return std::sqrt(across * across + p.y * p.y) - place.tubeRadius;
}

TEST(RingSymbolMesh, EveryShapeLiesOnTheTubeOnTheCamerasSideFacingOut) {
    const RingSymbolPlacement place;
    for (int i = 1; i <= kObjectTypeColourCount; ++i) {
        const RingSymbolShape shape = RingSymbolShapeOf(static_cast<ObjectType>(i));
        SCOPED_TRACE(std::string(RingSymbolShapeName(shape)));
        auto mesh = BuildRingSymbolMesh(RingSymbolOutline(shape), place);
        ASSERT_NE(mesh, nullptr);
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        // The loops below index normals by vertex number, so unequal lists have to stop the test
        // here.
        ASSERT_EQ(n.size(), v.size());
        for (size_t k = 0; k < v.size(); ++k) {
            const float off = OffTube(v[k], place);
            // The plate may dip at most sink below the tube's surface and rise at most raise above
            // it; the small slack absorbs float rounding.
            EXPECT_GE(off, -place.sink - 1e-4f);
            EXPECT_LE(off, place.raise + 1e-4f);
            EXPECT_NEAR(n[k].Length(), 1, 1e-4f);
            EXPECT_LT(v[k].z, 0) << "on the side the camera looks at";
            EXPECT_GT(v[k].y, -place.tubeRadius * 0.5f) << "above the part the board hides";
        }
        const auto& t = mesh->triangles();
        ASSERT_FALSE(t.empty());
        for (size_t k = 0; k + 2 < t.size(); k += 3) {
            const Vec3 a = v[t[k]], b = v[t[k + 1]], c = v[t[k + 2]];
            // The cross product points to the side from which the corners run counter-clockwise.
            // It has to agree with the sum of the three corner normals, or the winding and the
            // normals would name opposite sides as the front. Zero passes, so a triangle without
            // area is no failure.
            const Vec3 front = Cross(b - a, c - a);
            EXPECT_GE(Dot(front, n[t[k]] + n[t[k + 1]] + n[t[k + 2]]), 0) << "triangle " << k / 3;
        }
        // The middle copy is centred on the ring's front, the others beside it.
        const RingSurfacePoint middle = RingSymbolSurface({0, 0}, 0, place);
        EXPECT_NEAR(middle.position.x, 0, 1e-5f);
        // Shifts of plus and minus one spacing must land at mirrored x positions, which keeps the
        // row of copies symmetric about the ring's front.
        EXPECT_NEAR(RingSymbolSurface({0, 0}, 0, place, place.spacing).position.x,
                    -RingSymbolSurface({0, 0}, 0, place, -place.spacing).position.x, 1e-5f);
    }
}

TEST(RingSymbolMesh, OneCopyMakesAThirdOfThreeCopies) {
    RingSymbolPlacement one;
    one.copies = 1;
    RingSymbolPlacement three;
    three.copies = 3;
    const auto& star = RingSymbolOutline(RingSymbolShape::Star);
    auto a = BuildRingSymbolMesh(star, one), b = BuildRingSymbolMesh(star, three);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Exact multiples hold only if each copy brings its own vertices and triangles, with none
    // shared or merged between neighbours.
    EXPECT_EQ(a->vertices().size() * 3, b->vertices().size());
    EXPECT_EQ(a->triangles().size() * 3, b->triangles().size());
    // Counts alone would also pass with three copies on the same spot, so the row must also be
    // more than twice as wide.
    EXPECT_GT(b->bounds().extents.x, a->bounds().extents.x * 2);
}

// Each case spoils one input and leaves the others usable, so a refusal can be traced to that
// input. A refusal means a null mesh and exactly one log line that names the builder.
TEST(RingSymbolMesh, AnOutlineOrRingThatCannotMakeAPlateIsOneLineAndNoMesh) {
    struct Case {
        const char* what;
        std::vector<engine::Vec2> outline;
        RingSymbolPlacement place;
    };
    RingSymbolPlacement flat;
    flat.tubeRadius = 0;
    RingSymbolPlacement inside;
    inside.ringRadius = 0.1f;
    RingSymbolPlacement none;
    none.copies = 0;
    const std::vector<engine::Vec2> square = RingSymbolOutline(RingSymbolShape::Square);
    for (const Case& c :
         {Case{"two corners", {{0, 1}, {1, 0}}, {}}, Case{"no tube", square, flat},
          Case{"tube wider than the ring", square, inside}, Case{"no copies", square, none}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines;
        // Sink and list are made anew for each case, so the count below covers one call. The list
        // is declared first and therefore outlives the sink that writes to it.
        engine::ScopedLogSink sink(
            [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(BuildRingSymbolMesh(c.outline, c.place), nullptr);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("BuildRingSymbolMesh"), std::string::npos) << lines[0];
    }
}

}  // namespace
}  // namespace visuals_test
