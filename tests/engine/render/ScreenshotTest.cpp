/*
 * Covers the two ways a finished picture leaves the renderer: screenshots, written as PNG files or
 * kept in memory, and the frame drawn at the end of each engine step. The PNG is read back with
 * stb_image, so its size and row order are judged by an independent decoder. Failing requests are
 * checked through the log as well as the return value. The frame test binds an off-screen target
 * before stepping the engine, since drawing goes to the bound framebuffer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

using ScreenshotTest = RenderFixture;

TEST_F(ScreenshotTest, WritesAPngOfTheRequestedSizeWithTheTopRowFirst) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    AddBackground(Color::Hex(0x0000FF), Color::Hex(0xFF0000));
    const std::string path =
        (std::filesystem::temp_directory_path() / "ringmerge_screenshot_test.png").string();
    // A file left by an earlier run must not pass for the one written now.
    std::filesystem::remove(path);
    ASSERT_TRUE(Screenshot::Capture(path, 90, 160));
    int w = 0, h = 0, channels = 0;
    // The final 3 asks for three bytes per pixel whatever the file holds, and the offsets below
    // rely on that.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    // The file starts with the top row, while row 0 of an Image is the bottom one, so writing has
    // to reverse the rows.
    EXPECT_GT(pixels[2], 240);  // first row: blue top
    EXPECT_LT(pixels[0], 15);
    // Skips the 159 rows before the last one: 159 * 90 * 3 = 42930 bytes.
    const unsigned char* last = pixels + (static_cast<size_t>(h - 1) * w) * 3;
    EXPECT_GT(last[0], 240);  // last row: red bottom
    stbi_image_free(pixels);
    std::filesystem::remove(path);
}

TEST_F(ScreenshotTest, BadRequestsFailWithAClearMessageAndWriteNothing) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    const std::string missingFolder =
        (std::filesystem::temp_directory_path() / "ringmerge-no-such-folder" / "shot.png").string();
    struct Case {
        std::string path;
        int width, height;
        const char* expectInLog;
    };
    // All three paths lie in a missing folder, yet the two bad sizes must report the size as their
    // first error. The size is therefore checked before the file is opened.
    const Case cases[] = {
        {missingFolder, 32, 32, "cannot write"},
        {missingFolder, 0, 32, "size 0x32"},
        {missingFolder, 32, Screenshot::kMaxSize + 1, "is outside"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        ScopedLogSink sink([&](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        EXPECT_FALSE(Screenshot::Capture(c.path, c.width, c.height));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.expectInLog), std::string::npos) << errors.front();
        EXPECT_FALSE(std::filesystem::exists(c.path));
    }
}

TEST_F(ScreenshotTest, WithoutAMainCameraOnlyTheBackgroundIsDrawnAndSaid) {
    AddBackground(Color::Hex(0x00FF00), Color::Hex(0x00FF00));
    std::vector<std::string> warnings;
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Image image;
    ASSERT_TRUE(Screenshot::Render(16, 16, image));
    EXPECT_GT(image.At(8, 8).g, 0.95f);
    // A missing camera still counts as success: the call returns true and logs a single warning
    // that names the tag to set.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("MainCamera"), std::string::npos);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

using RenderSystemTest = RenderFixture;

TEST_F(RenderSystemTest, EachFrameEndsWithTheMainCameraDrawnOverTheWholeScreen) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    AddBackground(Color::Hex(0x0000FF), Color::Hex(0x0000FF));
    AddRenderer("Wall", Shapes::Box({40, 40, 1}), Material::Unlit(Color::Hex(0xFF0000)), {0, 0, 0});
    RenderTarget screen;  // stands in for a window's framebuffer
    ASSERT_TRUE(screen.Create(48, 32, 0));
    Screen::SetSize(48, 32);
    ASSERT_TRUE(RenderSystem::Install());
    screen.Bind();
    // Green appears nowhere in the scene, and its red channel is 0, so a pixel the frame failed to
    // cover would fail the red check.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Engine::Step(1 / 60.0f);
    RenderSystem::Uninstall();
    Image image;
    screen.Read(image);
    // Two opposite corners and the centre of the 48 x 32 target; a viewport that was too small or
    // shifted would miss a corner.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{47, 31}, std::pair{24, 16}})
        EXPECT_GT(image.At(x, y).r, 0.95f) << x << "," << y;

    // Uninstalled: frames draw nothing.
    screen.Bind();
    // Clearing to green again wipes the red frame, so green surviving the next step proves that
    // nothing was drawn.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Engine::Step(1 / 60.0f);
    screen.Read(image);
    EXPECT_GT(image.At(24, 16).g, 0.95f);
}

}  // namespace
}  // namespace engine::test
