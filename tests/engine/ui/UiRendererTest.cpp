/*
 * Draws UI canvases through the GL renderer into an off-screen target and checks the pixels read
 * back, together with the renderer's counters for draw calls, quads and vertex uploads. Most tests
 * build canvases and images with the fixture's helpers and then call DrawFrame, which clears the
 * target, lays out the UI, draws it and returns the picture. The one sprite comes from a distance
 * field computed in memory, so its edges sit at known texels. The counters describe the latest
 * draw only, so each check must follow the frame it is about.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

using ui::Atlas;
using ui::AtlasRect;
using ui::Canvas;
using ui::Rect;

// The off-screen device goes before the process exits, while its driver is still loaded.
class DeviceEnvironment : public ::testing::Environment {
public:
    // googletest calls this once after the last test has finished, not after each one.
    void TearDown() override { RenderDevice::Shutdown(); }
};
// Registering in a static initialiser puts the environment in place before the tests start.
// googletest owns and deletes the object, so nothing may delete it through this pointer.
const auto* const kDeviceEnvironment = ::testing::AddGlobalTestEnvironment(new DeviceEnvironment);

// The target, the screen size and each canvas's reference resolution all use these numbers, which
// keeps one reference unit equal to one pixel.
constexpr int kWidth = 128, kHeight = 96;
// Both are in texels. The field fades out 4 texels from an edge, well inside the 8 texels of
// padding, so it is already zero at the border of the atlas.
constexpr float kSpread = 4, kPadding = 8;

// A 32 x 32 atlas whose one sprite, "solid", is a 16-texel square with 8 texels of field around
// it; `shape` is the square actually baked into the field (the sprite's own rect by default).
std::shared_ptr<Atlas> SquareAtlas(AtlasRect shape = {8, 8, 16, 16}) {
    auto atlas = std::make_shared<Atlas>();
    atlas->width = atlas->height = 32;
    atlas->spread = kSpread;
    atlas->padding = kPadding;
    atlas->pixels.resize(32 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            // Signed distance past the nearer vertical edge, negative between the two. With the
            // default shape, texel 4 has its centre at 4.5 and gives max(3.5, -19.5) = 3.5.
            const float dx = std::max(shape.x - cx, cx - (shape.x + shape.w));
            const float dy = std::max(shape.y - cy, cy - (shape.y + shape.h));
            // Beyond a corner both parts are positive and combine as a true Euclidean distance;
            // beside an edge one of them is clamped to zero and the other stands alone.
            const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
            // Within the square both distances are negative, and the larger one belongs to the
            // closest edge. Outside, this term is zero, so the sum below needs no branch.
            const float inside = std::min(std::max(dx, dy), 0.0f);
            const float d = -(outside + inside);  // positive inside
            // The edge itself maps to 0.5, and 4 texels either way reach 0 or 1. Half a texel
            // inside gives 0.5 + 0.5 / 8 = 0.5625, stored as 143; half a texel outside gives
            // 0.4375, stored as 112.
            const float v = std::clamp(0.5f + d / (2 * kSpread), 0.0f, 1.0f);
            atlas->pixels[y * 32 + x] = static_cast<uint8_t>(std::lround(v * 255));
        }
    }
    ui::Sprite solid;
    solid.name = "solid";
    // The rect stays the same whatever `shape` is, so two atlases can place identical quads and
    // still show squares of different size.
    solid.rect = {8, 8, 16, 16};
    atlas->sprites_.push_back(solid);
    return atlas;
}

class UiRendererTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the set-up would carry on in a skipped test.
        if (IsSkipped()) return;
        Screen::SetSize(kWidth, kHeight);
        atlas = SquareAtlas();
        target = std::make_unique<RenderTarget>();
        ASSERT_TRUE(target->Create(kWidth, kHeight, 0));
    }
    void TearDown() override {
        // The target and the renderer let go of what they hold before the base fixture is torn
        // down. This also runs after a skipped SetUp, where the target is still null and reset
        // does nothing.
        target.reset();
        ui::UiRenderer::Shutdown();
        RenderFixture::TearDown();
    }

    // A canvas whose reference units are screen pixels.
    Canvas* AddCanvas(const char* name, int sortOrder) {
        auto* canvas = scene->CreateNode(name)->AddComponent<Canvas>();
        canvas->SetSortOrder(sortOrder);
        canvas->SetReferenceResolution({kWidth, kHeight});
        canvas->SetAtlas(atlas);
        return canvas;
    }
    ui::Image* AddImage(Canvas* canvas, Rect at, Color color) {
        Node* n = ui::CreateUiNode(canvas->node(), "Image");
        // Anchor and pivot are both the bottom-left corner, so `at` reads directly as a pixel
        // rectangle with y pointing up.
        n->GetComponent<ui::RectTransform>()->Place({0, 0}, {0, 0}, {at.x, at.y},
                                                    {at.width, at.height});
        auto* image = n->AddComponent<ui::Image>("solid");
        image->SetColor(color);
        return image;
    }
    // One UI frame over a cleared background, read back.
    engine::Image DrawFrame(Color background) {
        target->Bind();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(background.r, background.g, background.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Layout comes first because drawing uses the canvas meshes; a colour or atlas changed
        // since the last frame would otherwise not show.
        ui::UiSystem::LayoutAll();
        ui::UiRenderer::Draw(target->viewport());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        engine::Image image;
        target->Read(image);
        return image;
    }

    std::shared_ptr<Atlas> atlas;
    std::unique_ptr<RenderTarget> target;
};

// Two and a half steps of an 8-bit channel, about 0.0098, which leaves room for rounding but not
// for a visible blend.
constexpr float kTolerance = 2.5f / 255;
const Color kBlue = Color::Hex(0x0000FF), kRed = Color::Hex(0xFF0000),
            kGreen = Color::Hex(0x00FF00), kBlack = Color::Hex(0x000000);

TEST_F(UiRendererTest, ASolidImageCoversExactlyItsRectangleInScreenPixels) {
    // Off-centre and not square, so a flipped axis or a wrong scale shows.
    const Rect rect{20, 30, 40, 24};
    AddImage(AddCanvas("HUD", 0), rect, kRed);
    const engine::Image image = DrawFrame(kBlue);
    struct Probe {
        float x, y;
        bool inside;
    };
    // The inside and outside probes sit 2 pixels from an edge, clear of the antialiased border.
    // The rectangle spans x 20 to 60 and y 30 to 54, so the last probe is far from it.
    const Probe probes[] = {
        {rect.x + 2, rect.y + 2, true},
        {rect.xMax() - 2, rect.yMax() - 2, true},
        {rect.center().x, rect.center().y, true},
        {rect.x - 2, rect.center().y, false},
        {rect.xMax() + 2, rect.center().y, false},
        {rect.center().x, rect.y - 2, false},
        {rect.center().x, rect.yMax() + 2, false},
        {100, 80, false},
    };
    for (const Probe& p : probes) {
        const Color c = PixelAt(image, {p.x, p.y, 0});
        EXPECT_LT(ColorDistance(c, p.inside ? kRed : kBlue), kTolerance)
            << p.x << "," << p.y << " " << c.r << " " << c.g << " " << c.b;
    }
    const ui::UiRenderStats& stats = ui::UiRenderer::stats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.quads, 1);
}

TEST_F(UiRendererTest, InstalledTheUiDrawsOverTheSceneInFramesAndScreenshots) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    AddBackground(kBlue, kBlue);
    // The box is large enough to fill the view, so green is expected wherever the HUD does not
    // cover it and the blue background should not show.
    AddRenderer("Wall", Shapes::Box({40, 40, 1}), Material::Unlit(kGreen), {0, 0, 0});
    AddImage(AddCanvas("HUD", 0), {20, 30, 40, 24}, kRed);
    ui::UiSystem::Install();
    ASSERT_TRUE(RenderSystem::Install());
    target->Bind();  // stands in for a window's framebuffer
    Engine::Step(1 / 60.0f);
    RenderSystem::Uninstall();
    engine::Image frame;
    target->Read(frame);
    const engine::Image shot = Render(kWidth, kHeight);
    // as_const makes both pointers const Image*; the braced list could not deduce a single element
    // type from a mix of const and non-const.
    for (const engine::Image* image : {&std::as_const(frame), &shot}) {
        EXPECT_LT(ColorDistance(PixelAt(*image, {40, 42, 0}), kRed), kTolerance);
        EXPECT_LT(ColorDistance(PixelAt(*image, {90, 70, 0}), kGreen), kTolerance);
    }
}

TEST_F(UiRendererTest, HalfTransparentImagesBlendOverWhatIsBehind) {
    AddImage(AddCanvas("HUD", 0), {10, 10, 60, 60}, {1, 0, 0, 0.5f});
    const Color c = PixelAt(DrawFrame(kBlue), {40, 40, 0});
    EXPECT_LT(ColorDistance(c, {0.5f, 0, 0.5f, 1}), 0.02f) << c.r << " " << c.g << " " << c.b;
}

TEST_F(UiRendererTest, HigherSortOrderCanvasesDrawOnTop) {
    // Green covers 10 to 70 on both axes, red covers x 40 to 100 and y 30 to 90. They share (55,
    // 50), while (20, 20) is green alone and (90, 80) red alone.
    struct Case {
        int redOrder, greenOrder;
        Color overlap;
    };
    for (const Case& c : {Case{1, 2, kGreen}, Case{3, 2, kRed}, Case{-5, 7, kGreen}}) {
        // The green canvas is enabled first: sort order, not creation, decides.
        Canvas* green = AddCanvas("Green", c.greenOrder);
        Canvas* red = AddCanvas("Red", c.redOrder);
        AddImage(green, {10, 10, 60, 60}, kGreen);
        AddImage(red, {40, 30, 60, 60}, kRed);
        const engine::Image image = DrawFrame(kBlue);
        EXPECT_LT(ColorDistance(PixelAt(image, {55, 50, 0}), c.overlap), kTolerance)
            << c.redOrder << " vs " << c.greenOrder;
        EXPECT_LT(ColorDistance(PixelAt(image, {20, 20, 0}), kGreen), kTolerance);
        EXPECT_LT(ColorDistance(PixelAt(image, {90, 80, 0}), kRed), kTolerance);
        EXPECT_EQ(ui::UiRenderer::stats().drawCalls, 2);
        // Both canvases must go before the next case, or they would add to its draw calls and
        // cover its pixels.
        Engine::DestroyImmediate(green->node());
        Engine::DestroyImmediate(red->node());
    }
}

TEST_F(UiRendererTest, VerticesGoToTheGpuOnlyWhenACanvasMeshChanged) {
    Canvas* hud = AddCanvas("HUD", 0);
    Canvas* menu = AddCanvas("Menu", 1);
    ui::Image* left = AddImage(hud, {10, 10, 40, 40}, kRed);
    AddImage(menu, {70, 10, 40, 40}, kGreen);

    DrawFrame(kBlack);
    EXPECT_EQ(ui::UiRenderer::stats().uploads, 2);
    engine::Image image = DrawFrame(kBlack);
    // Nothing changed between the two frames, so both canvases are drawn again from the vertices
    // already uploaded.
    EXPECT_EQ(ui::UiRenderer::stats().uploads, 0);
    EXPECT_EQ(ui::UiRenderer::stats().drawCalls, 2);
    EXPECT_LT(ColorDistance(PixelAt(image, {30, 30, 0}), kRed), kTolerance);

    left->SetColor(kBlue);
    image = DrawFrame(kBlack);
    // Only the HUD's mesh was touched by the new colour; the menu keeps its buffer, which the
    // green probe confirms.
    EXPECT_EQ(ui::UiRenderer::stats().uploads, 1);
    EXPECT_LT(ColorDistance(PixelAt(image, {30, 30, 0}), kBlue), kTolerance);
    EXPECT_LT(ColorDistance(PixelAt(image, {90, 30, 0}), kGreen), kTolerance);

    // A destroyed canvas is no longer drawn; one made after it draws its own vertices.
    Engine::DestroyImmediate(hud->node());
    image = DrawFrame(kBlack);
    EXPECT_EQ(ui::UiRenderer::stats().drawCalls, 1);
    EXPECT_LT(ColorDistance(PixelAt(image, {30, 30, 0}), kBlack), kTolerance);
    AddImage(AddCanvas("Popup", 2), {10, 50, 40, 40}, kRed);
    image = DrawFrame(kBlack);
    // The menu is unchanged, so the single upload is the popup's. A count of zero would mean it
    // had been drawn from vertices left by another canvas.
    EXPECT_EQ(ui::UiRenderer::stats().uploads, 1);
    EXPECT_LT(ColorDistance(PixelAt(image, {30, 70, 0}), kRed), kTolerance);
}

TEST_F(UiRendererTest, ACanvasGrowingPastTheSharedIndicesStillDrawsItsLastQuads) {
    Canvas* canvas = AddCanvas("Grid", 0);
    AddImage(canvas, {10, 10, 20, 20}, kRed);
    // This frame sizes the index data for a single quad, so that the next one has to grow it.
    DrawFrame(kBlack);
    // Thousands of quads off-screen, then one that must still be drawn.
    for (int i = 0; i < 3000; ++i) AddImage(canvas, {-200, -200, 20, 20}, kRed);
    AddImage(canvas, {80, 50, 30, 30}, kGreen);
    const engine::Image image = DrawFrame(kBlack);
    // One red, 3000 off-screen and one green: quads outside the target are counted too.
    EXPECT_EQ(ui::UiRenderer::stats().quads, 3002);
    EXPECT_LT(ColorDistance(PixelAt(image, {95, 65, 0}), kGreen), kTolerance);
    EXPECT_LT(ColorDistance(PixelAt(image, {20, 20, 0}), kRed), kTolerance);
}

TEST_F(UiRendererTest, SoftnessSpreadsTheEdgeOverSeveralPixels) {
    // 16 sprite texels over 64 pixels: one field texel is 4 pixels, the spread 16 pixels.
    Canvas* canvas = AddCanvas("HUD", 0);
    ui::Image* image = AddImage(canvas, {32, 16, 64, 64}, Color::White());
    // Pixel centres lie half a pixel further right, so the probes are really 7.5 pixels outside
    // and 8.5 pixels inside the edge at x = 32.
    const float row = 48, outside = 24, inside = 40;  // 8 pixels either side of the left edge
    engine::Image hard = DrawFrame(kBlack);
    EXPECT_LT(PixelAt(hard, {outside, row, 0}).r, kTolerance);
    EXPECT_GT(PixelAt(hard, {inside, row, 0}).r, 1 - kTolerance);

    image->SetSoftness(0.5f);
    engine::Image soft = DrawFrame(kBlack);
    // Outside, 7.5 pixels are 1.875 texels, so the field is 0.5 - 1.875 / 8 = 0.27 and smoothstep
    // gives 0.17. Inside, 2.125 texels give 0.77 and then about 0.86.
    const float out = PixelAt(soft, {outside, row, 0}).r, in = PixelAt(soft, {inside, row, 0}).r;
    // smoothstep over 0..1 of the field: ~0.17 at 7.5 pixels out, ~0.87 at 8.5 pixels in.
    EXPECT_NEAR(out, 0.17f, 0.05f);
    EXPECT_NEAR(in, 0.87f, 0.05f);
    EXPECT_NEAR(PixelAt(soft, {32, row, 0}).r, 0.5f, 0.06f);
}

TEST_F(UiRendererTest, ACanvasSwitchingAtlasDrawsTheNewAtlasTexels) {
    Canvas* canvas = AddCanvas("HUD", 0);
    AddImage(canvas, {32, 16, 64, 64}, kRed);
    const Vec3 nearEdge{40, 48, 0};  // inside the sprite's square, outside the smaller one
    EXPECT_LT(ColorDistance(PixelAt(DrawFrame(kBlue), nearEdge), kRed), kTolerance);
    // The sprite is magnified 4 times, so the probe's centre falls near texel 10.1. The new square
    // starts at texel 12, which leaves the probe outside, while (64, 48) still lands in its
    // middle.
    canvas->SetAtlas(SquareAtlas({12, 12, 8, 8}));
    engine::Image image = DrawFrame(kBlue);
    EXPECT_LT(ColorDistance(PixelAt(image, nearEdge), kBlue), kTolerance);
    EXPECT_LT(ColorDistance(PixelAt(image, {64, 48, 0}), kRed), kTolerance);
    canvas->SetAtlas(atlas);
    EXPECT_LT(ColorDistance(PixelAt(DrawFrame(kBlue), nearEdge), kRed), kTolerance);
}

TEST_F(UiRendererTest, ADeviceShutdownDropsTheUiObjectsAndANewContextRebuildsThem) {
    AddImage(AddCanvas("HUD", 0), {10, 10, 40, 40}, kRed);
    DrawFrame(kBlack);
    EXPECT_EQ(ui::UiRenderer::stats().uploads, 1);

    // The target is released while its context still exists, and a new one is created once the
    // device is back.
    target.reset();
    RenderDevice::Shutdown();
    std::vector<std::string> errors;
    {
        ScopedLogSink sink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        // Three draws without a context must log a single error, not one per frame. The viewport
        // is spelled out because there is no target left to ask.
        for (int i = 0; i < 3; ++i) ui::UiRenderer::Draw({0, 0, kWidth, kHeight});
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no GL context"), std::string::npos) << errors[0];
    // The earlier frame did draw, so zero here shows that a failed draw resets the counters too.
    EXPECT_EQ(ui::UiRenderer::stats().drawCalls, 0);

    std::string why;
    ASSERT_TRUE(RenderDevice::Acquire(&why)) << why;
    target = std::make_unique<RenderTarget>();
    ASSERT_TRUE(target->Create(kWidth, kHeight, 0));
    const engine::Image image = DrawFrame(kBlack);
    EXPECT_EQ(ui::UiRenderer::stats().uploads, 1);  // the mesh did not change; the context did
    EXPECT_LT(ColorDistance(PixelAt(image, {30, 30, 0}), kRed), kTolerance);
}

TEST_F(UiRendererTest, AnAtlasWhoseTexelsDoNotMatchItsSizeIsReportedOnceAndNotDrawn) {
    auto broken = SquareAtlas();
    // A 32 x 32 atlas needs 1024 bytes, so 100 cannot fill the texture.
    broken->pixels.resize(100);
    Canvas* canvas = AddCanvas("HUD", 0);
    AddImage(canvas, {10, 10, 40, 40}, kRed);
    canvas->SetAtlas(broken);
    std::vector<std::string> errors;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    engine::Image image = DrawFrame(kBlue);
    // The second frame checks that the error is not repeated while the same atlas stays in use.
    image = DrawFrame(kBlue);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("32x32"), std::string::npos) << errors[0];
    EXPECT_EQ(ui::UiRenderer::stats().drawCalls, 0);
    EXPECT_LT(ColorDistance(PixelAt(image, {30, 30, 0}), kBlue), kTolerance);
}

}  // namespace
}  // namespace engine::test
