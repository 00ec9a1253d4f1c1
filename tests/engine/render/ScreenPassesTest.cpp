// Screen passes: their order, changes made while they run, and that both the frame loop's render
// phase and screenshots draw them after the scene.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenPasses.h"
#include "engine/render/Shapes.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::test {
namespace {

constexpr Viewport kScreen{0, 0, 320, 200};

// Passes added through it are removed after each test.
class ScreenPassesTest : public ::testing::Test {
protected:
    // An id that a test has already removed must be dropped with Forget first, since removing an
    // unknown id logs an error.
    void TearDown() override {
        for (int id : ids) ScreenPasses::Remove(id);
    }
    int Add(int order, std::function<void(const Viewport&)> pass) {
        int id = ScreenPasses::Add(order, std::move(pass));
        // Add returns -1 for a pass it refuses, and there is then nothing to remove later.
        if (id != -1) ids.push_back(id);
        return id;
    }
    // A pass that notes its name in `calls`.
    int AddNamed(int order, std::string name) {
        return Add(order, [this, name](const Viewport&) { calls.push_back(name); });
    }
    // Only drops the id from the clean-up list; the pass itself must be removed separately.
    void Forget(int id) { std::erase(ids, id); }

    std::vector<int> ids;
    std::vector<std::string> calls;
};

TEST_F(ScreenPassesTest, RunLowestOrderFirstAndEqualOrdersAsAdded) {
    // The orders are deliberately mixed. Both 10s and both 0s have other passes added between
    // them, so the result shows that ties keep the order of adding even when they were not added
    // side by side.
    const std::pair<int, const char*> adds[] = {
        {10, "overlay"}, {-5, "under"}, {0, "ui a"}, {10, "overlay late"}, {0, "ui b"}};
    for (auto [order, name] : adds) EXPECT_GT(AddNamed(order, name), 0);
    ScreenPasses::DrawAll(kScreen);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"under", "ui a", "ui b", "overlay", "overlay late"}));
}

TEST_F(ScreenPassesTest, EveryPassGetsTheViewportAndNothingRunsForAnEmptyOne) {
    std::vector<Viewport> seen;
    Add(0, [&](const Viewport& v) { seen.push_back(v); });
    ScreenPasses::DrawAll({16, 8, 32, 24});
    // A zero width or a zero height is each enough to make the viewport empty, so of the three
    // calls only the first reaches the pass.
    ScreenPasses::DrawAll({0, 0, 0, 24});
    ScreenPasses::DrawAll({0, 0, 32, 0});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].x, 16);
    EXPECT_EQ(seen[0].y, 8);
    EXPECT_EQ(seen[0].width, 32);
    EXPECT_EQ(seen[0].height, 24);
}

TEST_F(ScreenPassesTest, ARemovedPassIsNotCalledAgainAndRemovingSelfWhileRunningIsSafe) {
    int self = -1, later = -1;
    // The pass reads its own captures after removing itself: were its function freed at once,
    // the address sanitizer would stop the test.
    const std::string note = "a name too long to be stored inside the string itself";
    // self and later are captured by reference because both ids are assigned only after this
    // lambda is built. note is captured by value, so it lives inside the function object whose
    // lifetime is being tested.
    self = Add(0, [this, &self, &later, note](const Viewport&) {
        calls.push_back("self");
        ScreenPasses::Remove(self);
        ScreenPasses::Remove(later);
        calls.push_back(note);
    });
    later = AddNamed(1, "later");
    AddNamed(2, "last");
    // The removal of "later" takes effect within this same draw, though its turn had not yet come,
    // and "last" still runs.
    ScreenPasses::DrawAll(kScreen);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", note, "last"}));
    Forget(self);
    Forget(later);

    calls.clear();
    ScreenPasses::DrawAll(kScreen);
    EXPECT_EQ(calls, (std::vector<std::string>{"last"}));
}

TEST_F(ScreenPassesTest, APassAddedWhileRunningIsFirstDrawnByTheNextDrawAll) {
    bool added = false;
    Add(5, [&](const Viewport&) {
        calls.push_back("adder");
        // The flag limits the adding to the first draw; otherwise each DrawAll would add one more
        // pass.
        if (!added) {
            added = true;
            AddNamed(0, "new, lowest");
        }
    });
    ScreenPasses::DrawAll(kScreen);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
    calls.clear();
    ScreenPasses::DrawAll(kScreen);
    // Order 0 comes before 5, so the new pass now runs ahead of the one that added it.
    EXPECT_EQ(calls, (std::vector<std::string>{"new, lowest", "adder"}));
}

TEST_F(ScreenPassesTest, APassAddedAndRemovedWhileRunningNeverRuns) {
    Add(0, [&](const Viewport&) {
        // Order 1 would come after the running pass in this draw, so the pass would be reached if
        // additions took effect at once. The second DrawAll shows that the removal also cancels
        // the pending addition.
        int id = AddNamed(1, "gone");
        ScreenPasses::Remove(id);
        Forget(id);
    });
    ScreenPasses::DrawAll(kScreen);
    ScreenPasses::DrawAll(kScreen);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ScreenPassesTest, MisuseIsLoggedAndChangesNothing) {
    std::vector<std::string> errors;
    // Collects errors only, so messages of other levels do not upset the count of exactly one per
    // misuse.
    ScopedLogSink sink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* expectInLog;  // null: nothing is logged
    };
    int nested = 0;
    const Case cases[] = {
        {"an empty function", [&] { EXPECT_EQ(Add(0, nullptr), -1); }, "empty function"},
        {"an unknown id", [] { ScreenPasses::Remove(987654); }, "987654"},
        {"the id of no pass", [] { ScreenPasses::Remove(-1); }, nullptr},
        {"DrawAll inside a pass",
         [&] {
             // The nested DrawAll must return without calling any pass. If it did run them, this
             // pass would call itself without end, so nested staying at 1 shows that the call was
             // refused.
             int id = Add(0, [&](const Viewport& v) {
                 ++nested;
                 ScreenPasses::DrawAll(v);
             });
             ScreenPasses::DrawAll(kScreen);
             EXPECT_EQ(nested, 1);
             ScreenPasses::Remove(id);
             Forget(id);
         },
         "inside a screen pass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        c.act();
        // Removing -1 is silent because that is the value a refused Add returns, so callers may
        // pass it on without checking.
        if (!c.expectInLog) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expectInLog), std::string::npos) << errors[0];
    }
}

// With a GL device: the passes draw over the rendered scene.
class ScreenPassesDrawTest : public RenderFixture {
protected:
    void TearDown() override {
        // The pass captures this fixture, so it must be gone before the fixture is destroyed. The
        // id is still -1 when a test was skipped or added no pass.
        if (pass != -1) ScreenPasses::Remove(pass);
        RenderFixture::TearDown();
    }
    // A red wall filling the camera's view.
    void AddRedScene() {
        // The backdrop is green, a colour that neither half of the expected image contains, so a
        // wall that failed to draw would be noticed.
        AddCamera({0, 0, -5}, {0, 0, 0});
        AddBackground(Color::Hex(0x00FF00), Color::Hex(0x00FF00));
        AddRenderer("Wall", Shapes::Box({40, 40, 1}), Material::Unlit(Color::Hex(0xFF0000)),
                    {0, 0, 0});
    }
    // Paints the left half of the viewport blue with blending, as a user interface would.
    void AddBlueHalf() {
        pass = ScreenPasses::Add(0, [this](const Viewport& v) {
            seen.push_back(v);
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_SCISSOR_TEST);
            // glClear obeys the scissor rectangle, which makes it a simple way to fill just the
            // left half. The scissor test is turned off again so that it does not clip later
            // clears.
            glScissor(v.x, v.y, v.width / 2, v.height);
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        });
    }
    static void ExpectLeftBlueRightRed(const Image& image) {
        // Samples the middle of each half, away from the seam: in an image 64 wide, columns 16 and
        // 48 with the seam at 32.
        const int y = image.height / 2;
        const Color left = image.At(image.width / 4, y), right = image.At(image.width * 3 / 4, y);
        EXPECT_GT(left.b, 0.95f);
        EXPECT_LT(left.r, 0.05f);
        EXPECT_GT(right.r, 0.95f);
        EXPECT_LT(right.b, 0.05f);
    }

    int pass = -1;
    std::vector<Viewport> seen;
};

TEST_F(ScreenPassesDrawTest, AScreenshotShowsThePassesOverTheScene) {
    AddRedScene();
    AddBlueHalf();
    Image image = Render(64, 48);
    ExpectLeftBlueRightRed(image);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].width, 64);
    EXPECT_EQ(seen[0].height, 48);
}

TEST_F(ScreenPassesDrawTest, EachFrameDrawsThePassesOverTheWholeScreenAfterTheScene) {
    AddRedScene();
    AddBlueHalf();
    RenderTarget screen;  // stands in for a window's framebuffer
    ASSERT_TRUE(screen.Create(48, 32, 0));
    // The screen must match the target's size, because the frame's viewport is taken from the
    // screen, as the size checks at the end show.
    Screen::SetSize(48, 32);
    ASSERT_TRUE(RenderSystem::Install());
    // The frame is drawn into whichever framebuffer is bound when the step renders, so the target
    // is bound just before it.
    screen.Bind();
    Engine::Step(1 / 60.0f);
    // Uninstalled before any check, so a failure cannot leave later engine steps drawing.
    RenderSystem::Uninstall();
    Image image;
    screen.Read(image);
    ExpectLeftBlueRightRed(image);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].width, 48);
    EXPECT_EQ(seen[0].height, 32);
}

TEST_F(ScreenPassesDrawTest, WithoutACameraThePassesDrawOverTheBackground) {
    AddBackground(Color::Hex(0xFF0000), Color::Hex(0xFF0000));
    AddBlueHalf();
    RenderTarget screen;
    ASSERT_TRUE(screen.Create(40, 20, 0));
    Screen::SetSize(40, 20);
    screen.Bind();
    // Draws one frame directly, without Install or an engine step.
    RenderSystem::RenderFrame();
    Image frame;
    screen.Read(frame);
    ExpectLeftBlueRightRed(frame);

    ScopedLogSink quiet([](LogLevel, std::string_view) {});  // the screenshot's "no main camera"
    ExpectLeftBlueRightRed(Render(40, 20));
    // One call comes from RenderFrame and one from the screenshot, so both paths run the passes
    // even without a camera.
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace engine::test
