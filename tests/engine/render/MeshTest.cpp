/*
 * Checks generated shapes and hand-built meshes by walking their vertex and index lists. Triangles
 * are index triples whose winding gives the facing through a cross product, and the tests compare
 * that with the stored normals. Others count triangles to pin down how caps, bevels and open ends
 * are built, or check that bad index lists are turned away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Shapes.h"

namespace engine {
namespace {

TEST(ShapesTest, TrianglesFaceOutwardsAndAgreeWithTheirNormals) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Vec3 expectExtents;
        bool convex;  // normals point away from the centre
    };
    // Extents are half sizes: the torus reaches 0.5 + 0.2 = 0.7 sideways and 0.2 up, and a
    // cylinder of height 1 reaches 0.5. The torus is not convex, as its inner side faces the
    // centre; the plane and quad contain their own centre, so the outward test would give zero for
    // them.
    const Case cases[] = {
        {"torus", [] { return Shapes::Torus(0.5f, 0.2f, 24, 12); }, {0.7f, 0.2f, 0.7f}, false},
        {"cylinder", [] { return Shapes::Cylinder(0.3f, 1.0f, 24); }, {0.3f, 0.5f, 0.3f}, true},
        {"bevelled cylinder",
         [] { return Shapes::Cylinder(0.3f, 1.0f, 24, 0.05f); },
         {0.3f, 0.5f, 0.3f},
         true},
        {"two-band bevel",
         [] { return Shapes::Cylinder(0.3f, 1.0f, 24, 0.05f, 2); },
         {0.3f, 0.5f, 0.3f},
         true},
        {"open bevelled cylinder",
         [] { return Shapes::Cylinder(0.3f, 1.0f, 24, 0.05f, 2, Shapes::Ends::Open); },
         {0.3f, 0.5f, 0.3f},
         true},
        {"open cylinder",
         [] { return Shapes::Cylinder(0.3f, 1.0f, 24, 0, 2, Shapes::Ends::Open); },
         {0.3f, 0.5f, 0.3f},
         true},
        {"capsule", [] { return Shapes::Capsule(0.25f, 1.0f, 24); }, {0.25f, 0.5f, 0.25f}, true},
        {"box",
         [] {
             return Shapes::Box({1, 2, 3});
         },
         {0.5f, 1, 1.5f},
         true},
        {"plane", [] { return Shapes::Plane(4, 2, 3); }, {2, 0, 1}, false},
        {"quad", [] { return Shapes::Quad(2, 1); }, {1, 0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = c.make();
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        ASSERT_FALSE(t.empty());
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(mesh->uv().size(), v.size());
        EXPECT_NEAR(mesh->bounds().extents.x, c.expectExtents.x, 1e-3f);
        EXPECT_NEAR(mesh->bounds().extents.y, c.expectExtents.y, 1e-3f);
        EXPECT_NEAR(mesh->bounds().extents.z, c.expectExtents.z, 1e-3f);
        int disagreeing = 0, inward = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            Vec3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
            // The direction follows the winding and the length is twice the area. A triangle with
            // almost none has no usable direction and is skipped below.
            Vec3 face = Cross(b - a, d - a);
            if (face.LengthSquared() < 1e-12f) continue;  // poles
            // Left as a plain sum, since only the sign of the dot product matters.
            Vec3 average = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
            if (Dot(face, average) <= 0) ++disagreeing;
            Vec3 centre = (a + b + d) / 3;
            if (c.convex && Dot(face, centre - mesh->bounds().center) <= 0) ++inward;
        }
        EXPECT_EQ(disagreeing, 0);
        EXPECT_EQ(inward, 0);
    }
}

// Every triangle costs a software renderer's main thread, drawn or not: a revolved shape's poles
// (radius 0) must not leave one triangle of each quad with no area.
TEST(ShapesTest, RevolvedShapesCarryNoZeroAreaTriangles) {
    const std::pair<const char*, std::shared_ptr<Mesh>> cases[] = {
        {"sphere", Shapes::Sphere(0.3f, 16)},
        {"capsule", Shapes::Capsule(0.25f, 1.0f, 24)},
        {"cylinder", Shapes::Cylinder(0.3f, 1.0f, 24)},
        {"bevelled cylinder", Shapes::Cylinder(0.3f, 1.0f, 24, 0.05f)},
        {"torus", Shapes::Torus(0.5f, 0.2f, 24, 12)},
    };
    for (const auto& [name, mesh] : cases) {
        SCOPED_TRACE(name);
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        int flat = 0;
        // Steps through index triples and counts those whose edges are parallel or collapsed, by
        // the same limit that the facing test uses to skip them.
        for (size_t i = 0; i < t.size(); i += 3)
            if (Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).LengthSquared() < 1e-12f)
                ++flat;
        EXPECT_EQ(flat, 0);
    }
    // A cap is a fan: one triangle per segment at each end.
    EXPECT_EQ(Shapes::Cylinder(0.3f, 1.0f, 24)->triangles().size() / 3, 24u * (1 + 2 + 1));
}

TEST(ShapesTest, BevelStepsSetTheBandsOfEachRim) {
    const size_t four = Shapes::Cylinder(0.3f, 1.0f, 24, 0.05f, 4)->triangles().size() / 3;
    const size_t two = Shapes::Cylinder(0.3f, 1.0f, 24, 0.05f, 2)->triangles().size() / 3;
    // Works out to 192 triangles.
    EXPECT_EQ(four - two, 2u * 2 * 24 * 2);  // two rims, two bands fewer, two triangles a quad
    // Fewer than one band is one band.
    EXPECT_EQ(Shapes::Cylinder(0.3f, 1.0f, 24, 0.05f, 0)->triangles().size(),
              Shapes::Cylinder(0.3f, 1.0f, 24, 0.05f, 1)->triangles().size());
}

// Stacked pieces leave out the end discs only: the rounded rims (and the groove they make between
// two pieces) stay, up to the full height.
TEST(ShapesTest, AnOpenCylinderKeepsItsRimsAndDropsOnlyItsEndDiscs) {
    struct Case {
        const char* name;
        float bevel;
    };
    for (const Case c : {Case{"bevelled", 0.05f}, Case{"plain", 0}}) {
        SCOPED_TRACE(c.name);
        const auto closed = Shapes::Cylinder(0.3f, 1.0f, 24, c.bevel, 2);
        const auto open = Shapes::Cylinder(0.3f, 1.0f, 24, c.bevel, 2, Shapes::Ends::Open);
        // Two discs of 24 triangles with three indices each make 144 indices; anything more would
        // mean that part of a rim went missing too.
        EXPECT_EQ(closed->triangles().size() - open->triangles().size(), 2u * 24 * 3);
        // Start values that any real vertex replaces: 0 lies between the two ends, and 1 is wider
        // than the radius of 0.3.
        float lowest = 0, highest = 0, narrowest = 1;
        for (Vec3 p : open->vertices()) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
            narrowest = std::min(narrowest, std::sqrt(p.x * p.x + p.z * p.z));
        }
        EXPECT_NEAR(lowest, -0.5f, 1e-5f);
        EXPECT_NEAR(highest, 0.5f, 1e-5f);
        // 0.25 with the bevel and 0.3 without. A leftover disc centre would bring this down to 0.
        EXPECT_NEAR(narrowest, 0.3f - c.bevel, 1e-5f);  // nothing nearer the axis than the rims
    }
}

TEST(MeshTest, RejectsTrianglesThatPointPastTheVerticesAndKeepsTheOldOnes) {
    Mesh mesh;
    // Vertices go in first, because the triangles are checked against them.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    const uint32_t version = mesh.version();
    std::vector<std::string> lines;
    ScopedLogSink sink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // Three vertices allow indices 0 to 2, so 3 is out of range; the next call fails because two
    // indices make no whole triangle. Each refusal logs one line and leaves both the triangles and
    // the version as they were.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.version(), version);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("index 2 is 3"), std::string::npos) << lines[0];
}

TEST(MeshTest, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh;
    // Swapping the last two indices would turn the normal to -Y.
    mesh.SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});  // Cross(b - a, c - a) = +Y
    mesh.SetTriangles({0, 1, 2});
    mesh.RecalculateNormals();
    for (Vec3 n : mesh.normals()) EXPECT_NEAR(n.y, 1, 1e-6f);
}

}  // namespace
}  // namespace engine
