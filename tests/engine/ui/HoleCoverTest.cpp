#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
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

constexpr float kSpread = 4;

// 96 x 48 texels: "circle", a disc filling its 32-texel rect at (8, 8), and "solid" beside it;
// 8 texels of padding around each.
std::shared_ptr<const Atlas> CircleAtlas() {
    auto atlas = std::make_shared<Atlas>();
    atlas->width = 96;
    atlas->height = 48;
    atlas->spread = kSpread;
    atlas->padding = 8;
    atlas->pixels.assign(96 * 48, 255);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const float d = 16 - std::hypot(x + 0.5f - 24, y + 0.5f - 24);  // positive inside
            const float v = std::clamp(0.5f + d / (2 * kSpread), 0.0f, 1.0f);
            atlas->pixels[y * 96 + x] = static_cast<uint8_t>(std::lround(v * 255));
        }
    }
    Sprite circle;
    circle.name = "circle";
    circle.rect = {8, 8, 32, 32};
    Sprite solid;
    solid.name = "solid";
    solid.rect = {56, 8, 32, 32};
    atlas->sprites_ = {circle, solid};
    atlas->FindSolidSprites();
    return atlas;
}

bool Inside(const std::vector<UiVertex>& v, size_t quad, Vec2 p) {
    const UiVertex& lo = v[quad * 4];
    const UiVertex& hi = v[quad * 4 + 2];
    return p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y;
}

class HoleCoverTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        atlas = CircleAtlas();
    }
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

TEST_F(HoleCoverTest, TheHoleIsTheInvertedSpriteAndPlainQuadsTileTheRestOfTheScreen) {
    LoadCover({400, 400});
    const std::vector<UiVertex>& v = canvas->mesh().vertices();
    ASSERT_EQ(canvas->mesh().quadCount(), 5u);
    // 32 texels over 400 units: 8 texels of padding are 100 units.
    EXPECT_FLOAT_EQ(v[0].x, 540 - 300);
    EXPECT_FLOAT_EQ(v[2].y, 960 + 300);
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(v[i].flags, i < 4 ? kVertexInverted : 0) << "vertex " << i;
    // Every point of the screen lies in exactly one quad: no gap, no double blend.
    for (float y = 0.5f; y < 1920; y += 37) {
        for (float x = 0.5f; x < 1080; x += 37) {
            int hits = 0;
            for (size_t q = 0; q < 5; ++q) hits += Inside(v, q, {x, y});
            ASSERT_EQ(hits, 1) << x << "," << y;
        }
    }
}

TEST_F(HoleCoverTest, TheHoleFollowsTheRectanglesSmallerSide) {
    struct Case {
        Vec2 size;
        size_t quads;
        std::vector<Vec2> clear, covered;  // offsets from the centre
    };
    const Case cases[] = {
        {{400, 400}, 5, {{0, 0}, {190, 0}, {0, -190}}, {{210, 0}, {150, 150}, {-500, 900}}},
        // Tall: a 200-unit circle, not an ellipse.
        {{200, 1000}, 5, {{0, 0}, {0, 90}}, {{0, 110}, {0, -400}, {110, 0}}},
        // Closed along one side only, or both: the screen is covered.
        {{0, 400}, 2, {}, {{0, 0}, {1, 0}, {-500, -900}}},
        {{0, 0}, 2, {}, {{0, 0}, {500, 900}}},
        // Wider than the screen's diagonal: nothing to draw, nothing to hit.
        {{2400, 2400}, 0, {{0, 0}, {-539, -959}, {539, 959}}, {}},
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
            n->AddComponent<Button>()->AddListener([clicks] { ++*clicks; });
        }
        Box(root, "Iris", {0, 0}, {600, 600})->AddComponent<HoleCover>();
    });
    Tap({540, 960});
    Tap({540, 960 + 700});
    EXPECT_EQ(inHole, 1);
    EXPECT_EQ(underCover, 0);
}

TEST_F(HoleCoverTest, AMissingHoleSpriteIsReportedOnceAndDrawsNothing) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    HoleCover* cover = LoadCover({400, 400});
    cover->SetHoleSprite("keyhole");
    Frames(2);
    cover->SetColor(Color::Black());
    Frames(2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Iris'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'keyhole'"), std::string::npos) << errors[0];
    EXPECT_EQ(canvas->mesh().quadCount(), 0u);
}

// On the GPU: the inverted field leaves the disc clear and covers the rest of its quad.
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
    canvas->SetAtlas(CircleAtlas());
    Node* iris = CreateUiNode(canvas->node(), "Iris");
    iris->GetComponent<RectTransform>()->Place({0, 0}, {0.5f, 0.5f}, {64, 48}, {48, 48});
    iris->AddComponent<HoleCover>()->SetColor(Color::Hex(0xFF0000));
    const engine::Image image = Draw(Color::Hex(0x0000FF));

    struct Probe {
        float x, y;
        bool covered;
    };
    // The disc has a radius of 24 pixels around (64, 48); its quad reaches 12 pixels beyond.
    const Probe probes[] = {
        // In the disc.
        {64, 48, false},
        {64 + 20, 48, false},
        {64, 48 - 20, false},
        {64 - 14, 48 + 14, false},
        // In its quad, outside the disc.
        {64 + 28, 48, true},
        {64, 48 + 28, true},
        {64 + 22, 48 + 22, true},
        {64 - 22, 48 - 22, true},
        {64 + 34, 48 - 34, true},
        // Around the quad.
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
}

}  // namespace
}  // namespace engine::ui::test
