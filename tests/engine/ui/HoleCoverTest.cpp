#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoleCover.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

using engine::test::ColorDistance;
using engine::test::PixelAt;

class HoleCoverTest : public UiTest {
protected:
    // A cover whose hole rectangle is `size` units at the centre of a 1080 x 1920 screen, in a
    // canvas of its own that replaces the last one.
    HoleCover* LoadCover(Vec2 size) {
        if (canvas) Engine::DestroyImmediate(canvas->node());
        HoleCover* made = nullptr;
        canvas = LoadCanvas(
            [&](Node* root) {
                made = Box(root, "Iris", {0, 0}, size)->AddComponent<HoleCover>();
            },
            0, "Cover" + std::to_string(++loads));
        return made;
    }

    Canvas* canvas = nullptr;
    int loads = 0;
};

TEST_F(HoleCoverTest, OneInvertedDiscQuadCoversTheScreenWithTheHoleInRadii) {
    LoadCover({400, 400});
    ASSERT_EQ(canvas->mesh().quadCount(), 1u);
    const std::vector<UiVertex>& v = canvas->mesh().vertices();
    for (const UiVertex& corner : v) EXPECT_EQ(corner.flags, kVertexInverted | kVertexDisc);
    // Just past the screen, in radii from the centre (540, 960) of a 200-unit hole.
    EXPECT_LT(v[0].x, 0);
    EXPECT_LT(v[0].y, 0);
    EXPECT_GT(v[2].x, 1080);
    EXPECT_GT(v[2].y, 1920);
    EXPECT_NEAR(v[0].u, (v[0].x - 540) / 200, 1e-5f);
    EXPECT_NEAR(v[2].v, (v[2].y - 960) / 200, 1e-5f);
}

TEST_F(HoleCoverTest, TheHoleFollowsTheRectanglesSmallerSide) {
    struct Case {
        Vec2 size;
        size_t quads;
        std::vector<Vec2> clear, covered;  // offsets from the centre
    };
    const Case cases[] = {
        {{400, 400},
         1,
         {{0, 0}, {199, 0}, {0, -199}, {140, 140}},
         {{201, 0}, {142, 142}, {-500, 900}}},
        // Tall: a 200-unit circle, not an ellipse.
        {{200, 1000}, 1, {{0, 0}, {0, 99}}, {{0, 101}, {0, -400}, {101, 0}}},
        // Closed along one side only, or both: the screen is covered.
        {{0, 400}, 1, {}, {{0, 0}, {1, 0}, {-500, -900}}},
        {{0, 0}, 1, {}, {{0, 0}, {500, 900}}},
        // Holding the screen's corners: nothing to draw, nothing to hit.
        {{2216, 2216}, 0, {{0, 0}, {-539, -959}, {539, 959}}, {}},
        // Its anti-aliased rim within a pixel and a half of them: still drawn.
        {{2210, 2210}, 1, {{0, 0}, {-539, -959}, {539, 959}}, {}},
        // A few pixels short of them: the corners are covered.
        {{2196, 2196}, 1, {{0, 0}}, {{-539, -959}, {539, 959}}},
    };
    for (const Case& c : cases) {
        HoleCover* cover = LoadCover(c.size);
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        EXPECT_EQ(canvas->mesh().quadCount(), c.quads);
        for (Vec2 p : c.clear) EXPECT_FALSE(cover->HitTest(p)) << p.x << "," << p.y;
        for (Vec2 p : c.covered) EXPECT_TRUE(cover->HitTest(p)) << p.x << "," << p.y;
    }
}

TEST_F(HoleCoverTest, PressesInTheHoleGoThroughAndPressesOnTheCoverStopThere) {
    int inHole = 0, underCover = 0;
    canvas = LoadCanvas([&](Node* root) {
        for (auto [name, at, clicks] : {std::tuple{"InHole", Vec2{0, 0}, &inHole},
                                        std::tuple{"UnderCover", Vec2{0, 700}, &underCover}}) {
            Node* n = Box(root, name, at, {200, 100});
            n->AddComponent<Image>("solid");
            int* counter = clicks;  // clang 14 cannot capture a structured binding
            n->AddComponent<Button>()->AddListener([counter] { ++*counter; });
        }
        Box(root, "Iris", {0, 0}, {600, 600})->AddComponent<HoleCover>();
    });
    Tap({540, 960});
    Tap({540, 960 + 700});
    EXPECT_EQ(inHole, 1);
    EXPECT_EQ(underCover, 0);
}

TEST_F(HoleCoverTest, AHigherEdgeNarrowsTheHoleAndAFadedCoverIsStillDrawn) {
    HoleCover* cover = LoadCover({400, 400});
    cover->SetEdge(0.75f);  // the rim at half the radius
    EXPECT_FALSE(cover->HitTest({99, 0}));
    EXPECT_TRUE(cover->HitTest({101, 0}));
    cover->SetAlpha(0.5f);
    Frames(1);
    ASSERT_EQ(canvas->mesh().quadCount(), 1u);
    EXPECT_EQ(canvas->mesh().vertices()[0].a, 128);
    EXPECT_EQ(canvas->mesh().vertices()[0].edge, 191);
}

// On the GPU: the inverted disc leaves its inside clear and covers everything around it.
class HoleCoverRenderTest : public engine::test::RenderFixture {
protected:
    static constexpr int kWidth = 128, kHeight = 96;
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        Screen::SetSize(kWidth, kHeight);
        target = std::make_unique<RenderTarget>();
        ASSERT_TRUE(target->Create(kWidth, kHeight, 0));
    }
    void TearDown() override {
        target.reset();
        UiRenderer::Shutdown();
        RenderFixture::TearDown();
    }
    engine::Image Draw(Color background) {
        target->Bind();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        UiSystem::LayoutAll();
        UiRenderer::Draw(target->viewport());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        engine::Image image;
        target->Read(image);
        return image;
    }
    std::unique_ptr<RenderTarget> target;
};

TEST_F(HoleCoverRenderTest, AnInvertedCircleLeavesItsCentreClearAndCoversItsCorners) {
    auto* canvas = scene->CreateNode("Transition")->AddComponent<Canvas>();
    canvas->SetReferenceResolution({kWidth, kHeight});  // one unit, one pixel
    canvas->SetAtlas(MakeTestAtlas());
    Node* iris = CreateUiNode(canvas->node(), "Iris");
    iris->GetComponent<RectTransform>()->Place({0, 0}, {0.5f, 0.5f}, {64, 48}, {48, 48});
    iris->AddComponent<HoleCover>()->SetColor(Color::Hex(0xFF0000));
    const engine::Image image = Draw(Color::Hex(0x0000FF));

    struct Probe {
        float x, y;
        bool covered;
    };
    // The disc has a radius of 24 pixels around (64, 48).
    const Probe probes[] = {
        // In the disc.
        {64, 48, false},
        {64 + 20, 48, false},
        {64, 48 - 20, false},
        {64 - 14, 48 + 14, false},
        // Just outside it, and in the corners of its box.
        {64 + 28, 48, true},
        {64, 48 + 28, true},
        {64 + 22, 48 + 22, true},
        {64 - 22, 48 - 22, true},
        {64 + 34, 48 - 34, true},
        // Far from it, to the screen's edges.
        {2, 2, true},
        {125, 93, true},
        {2, 48, true},
        {125, 48, true},
        {64, 93, true},
    };
    for (const Probe& p : probes) {
        const Color c = PixelAt(image, {p.x + 0.5f, p.y + 0.5f, 0});
        EXPECT_LT(ColorDistance(c, p.covered ? Color::Hex(0xFF0000) : Color::Hex(0x0000FF)),
                  2.5f / 255)
            << p.x << "," << p.y << " " << c.r << " " << c.g << " " << c.b;
    }
    // The edge is about one pixel soft: two pixels either side are already settled.
    const float inner = PixelAt(image, {64 + 22.5f, 48.5f, 0}).r;
    const float outer = PixelAt(image, {64 + 26.5f, 48.5f, 0}).r;
    EXPECT_LT(inner, 0.05f);
    EXPECT_GT(outer, 0.95f);

    // Closed, nothing is left clear, not even a dot at the centre.
    iris->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    const engine::Image closed = Draw(Color::Hex(0x0000FF));
    for (Vec3 p : {Vec3{64, 48, 0}, Vec3{63, 47, 0}, Vec3{2, 2, 0}})
        EXPECT_LT(ColorDistance(PixelAt(closed, p), Color::Hex(0xFF0000)), 2.5f / 255)
            << p.x << "," << p.y;
}

}  // namespace
}  // namespace engine::ui::test
