#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageGeometry.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

// Area of the polygon a quad covers (shoelace; a degenerate quad is a triangle).
float QuadArea(const std::vector<UiVertex>& v, size_t quad) {
    float area = 0;
    for (int i = 0; i < 4; ++i) {
        const UiVertex& a = v[quad * 4 + i];
        const UiVertex& b = v[quad * 4 + (i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) * 0.5f;
}

float MeshArea(const UiMesh& mesh) {
    float area = 0;
    for (size_t q = 0; q < mesh.quadCount(); ++q) area += QuadArea(mesh.vertices(), q);
    return area;
}

class ImageGeometryTest : public ::testing::Test {
protected:
    std::shared_ptr<const Atlas> atlas = MakeTestAtlas();
    const Sprite* solid = atlas->FindSprite("solid");
    const Sprite* panel = atlas->FindSprite("panel");
    UiMesh mesh;
    Affine2 identity;
};

TEST_F(ImageGeometryTest, SimpleQuadGrowsByThePaddingAndMapsTheTexels) {
    // 16 texels drawn 160 units wide: 2 texels of padding are 20 units.
    EmitSimple(mesh, identity, {atlas.get(), solid, {0, 0, 160, 160}, Color::White()});
    ASSERT_EQ(mesh.quadCount(), 1u);
    const auto& v = mesh.vertices();
    EXPECT_FLOAT_EQ(v[0].x, -20);
    EXPECT_FLOAT_EQ(v[0].y, -20);
    EXPECT_FLOAT_EQ(v[2].x, 180);
    EXPECT_FLOAT_EQ(v[2].y, 180);
    // Bottom-left of the quad is the rect's bottom row (v down the image), padded.
    EXPECT_FLOAT_EQ(v[0].u, 6.0f / 64);
    EXPECT_FLOAT_EQ(v[0].v, 26.0f / 64);
    EXPECT_FLOAT_EQ(v[2].u, 26.0f / 64);
    EXPECT_FLOAT_EQ(v[2].v, 6.0f / 64);
}

TEST_F(ImageGeometryTest, SlicedCornersKeepTheirSizeAtEverySize) {
    for (Rect r : {Rect{0, 0, 100, 60}, Rect{0, 0, 600, 300}, Rect{-50, 10, 1000, 80}}) {
        SCOPED_TRACE(r.width);
        mesh.Clear();
        EmitSliced(mesh, identity, {atlas.get(), panel, r, Color::White()}, 2);
        ASSERT_EQ(mesh.quadCount(), 9u);
        const auto& v = mesh.vertices();
        // Bottom-left corner: padding 2 texels and border 8 texels at 2 units each.
        EXPECT_FLOAT_EQ(v[0].x, r.x - 4);
        EXPECT_FLOAT_EQ(v[2].x, r.x + 16);
        EXPECT_FLOAT_EQ(v[2].y, r.y + 16);
        // Top-right corner quad ends at the padded far corner.
        EXPECT_FLOAT_EQ(v[8 * 4 + 2].x, r.xMax() + 4);
        EXPECT_FLOAT_EQ(v[8 * 4 + 2].y, r.yMax() + 4);
        EXPECT_FLOAT_EQ(v[8 * 4 + 0].x, r.xMax() - 16);
    }
}

TEST_F(ImageGeometryTest, SlicedBordersShrinkWhenTheRectIsSmallerThanThey) {
    EmitSliced(mesh, identity, {atlas.get(), panel, {0, 0, 16, 100}, Color::White()}, 2);
    const auto& v = mesh.vertices();
    // Left and right borders (16 units each) share 16 units: 8 each, the centre column goes.
    EXPECT_EQ(mesh.quadCount(), 6u);
    EXPECT_FLOAT_EQ(v[2].x, 8);
}

TEST_F(ImageGeometryTest, LinearFillsCutFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float x0, y0, x1, y1;  // expected quad corners (padded by 20 units)
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, -20, -20, 40, 180},
        {FillMethod::Horizontal, 1, 0.25f, 120, -20, 180, 180},
        {FillMethod::Vertical, 0, 0.5f, -20, -20, 180, 80},
        {FillMethod::Vertical, 1, 0.75f, -20, 40, 180, 180},
        {FillMethod::Horizontal, 0, 1.0f, -20, -20, 180, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        mesh.Clear();
        EmitFilled(mesh, identity, {atlas.get(), solid, {0, 0, 160, 160}, Color::White()}, c.method,
                   c.origin, true, c.amount);
        ASSERT_EQ(mesh.quadCount(), 1u);
        const auto& v = mesh.vertices();
        EXPECT_FLOAT_EQ(v[0].x, c.x0);
        EXPECT_FLOAT_EQ(v[0].y, c.y0);
        EXPECT_FLOAT_EQ(v[2].x, c.x1);
        EXPECT_FLOAT_EQ(v[2].y, c.y1);
        // Texels follow the cut: u at the right edge is proportional.
        const float u = (6 + 20 * (c.x1 + 20) / 200) / 64;
        EXPECT_NEAR(v[2].u, u, 1e-5f);
    }
    mesh.Clear();
    EmitFilled(mesh, identity, {atlas.get(), solid, {0, 0, 160, 160}, Color::White()},
               FillMethod::Horizontal, 0, true, 0);
    EXPECT_EQ(mesh.quadCount(), 0u);
}

TEST_F(ImageGeometryTest, RadialFillsCoverTheirShareOfTheBox) {
    const float full = 200.0f * 200.0f;  // padded box
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        size_t quads;
    };
    const Case cases[] = {
        {0.25f, static_cast<int>(RadialOrigin::Bottom), true, 1},
        {0.5f, static_cast<int>(RadialOrigin::Top), false, 2},
        {0.75f, static_cast<int>(RadialOrigin::Right), true, 3},
        {0.1f, static_cast<int>(RadialOrigin::Left), true, 1},
        {1.0f, static_cast<int>(RadialOrigin::Bottom), true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        mesh.Clear();
        EmitFilled(mesh, identity, {atlas.get(), solid, {0, 0, 160, 160}, Color::White()},
                   FillMethod::Radial360, c.origin, c.clockwise, c.amount);
        EXPECT_GE(mesh.quadCount(), c.quads);
        EXPECT_LE(mesh.quadCount(), c.quads + 1);  // a sweep may straddle a quarter's edge
        if (c.amount == 0.25f || c.amount == 0.5f || c.amount == 0.75f || c.amount == 1.0f) {
            EXPECT_NEAR(MeshArea(mesh), full * c.amount, 1.0f);
        }
    }
}

TEST_F(ImageGeometryTest, RadialFillStartsAtItsOriginAndTurnsItsWay) {
    // A quarter from the bottom, clockwise, covers the bottom-left quarter of the box (the
    // sweep goes from straight down towards the left).
    EmitFilled(mesh, identity, {atlas.get(), solid, {0, 0, 160, 160}, Color::White()},
               FillMethod::Radial360, static_cast<int>(RadialOrigin::Bottom), true, 0.25f);
    ASSERT_EQ(mesh.quadCount(), 1u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(mesh.vertices()[i].x, 80.0f + 1e-3f);
        EXPECT_LE(mesh.vertices()[i].y, 80.0f + 1e-3f);
    }
    mesh.Clear();
    EmitFilled(mesh, identity, {atlas.get(), solid, {0, 0, 160, 160}, Color::White()},
               FillMethod::Radial360, static_cast<int>(RadialOrigin::Bottom), false, 0.25f);
    for (int i = 0; i < 4; ++i) EXPECT_GE(mesh.vertices()[i].x, 80.0f - 1e-3f);
}

TEST_F(ImageGeometryTest, PreserveAspectCentresTheSprite) {
    Sprite wide;
    wide.rect = {0, 0, 40, 20};
    const Rect r = PreserveAspect({0, 0, 100, 100}, wide);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 50);
    EXPECT_FLOAT_EQ(r.y, 25);
}

}  // namespace
}  // namespace engine::ui::test
