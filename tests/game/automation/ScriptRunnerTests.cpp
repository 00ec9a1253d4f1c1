/*
 * Plays short scripts against a fake board to check that named objects resolve to screen points,
 * that errors stop the script with its line, and that commands drive the pointer and the clock.
 * SetUp loads a scene with just a camera and steps one frame before anything is resolved. No game
 * is started, so bus and currency commands have nothing to act on.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "game/app/MainManager.h"
#include "game/automation/HeadlessGame.h"
#include "game/automation/ScriptRunner.h"

namespace automation {
namespace {

// Two stages (3 and 1 pillars) on a row in front of a camera; nothing else.
class FakeBoard : public BoardAccess {
public:
    int StageCount() const override { return 2; }
    int PillarCount(int stage) const override { return stage == 0 ? 3 : 1; }
    std::optional<engine::Vec3> PillarCentre(int stage, int pillar) const override {
        if (stage == 1) return std::nullopt;  // a pillar without collider
        // Pillars 0, 1 and 2 stand at x = -1, 0 and 1, which puts pillar 1 on the camera's axis.
        return engine::Vec3{static_cast<float>(pillar - 1), 0, 0};
    }
    std::optional<engine::Vec3> MergeCentre() const override { return engine::Vec3{0, -2, 0}; }
    std::optional<std::string> StateJson() const override { return std::string("{\"stage\":0}"); }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        InstallFrameSystems();
        engine::PointerInput::Primary().Reset();
        engine::SceneManager::Register("Board", "Scenes/Board", [](engine::Scene& s) {
            engine::Node* cam = s.CreateNode("Camera");
            cam->SetTag("MainCamera");
            cam->SetPosition({0, 0, -10});
            cam->AddComponent<engine::Camera>();
        });
        engine::SceneManager::LoadScene("Board");
        engine::Engine::Step(1.0f / 60);
    }
    void TearDown() override {
        // Scenes, engine and pointer are state shared by the whole process, so a press left held
        // by a script would otherwise reach the next test.
        engine::SceneManager::Reset();
        engine::Engine::Reset();
        engine::PointerInput::Primary().Reset();
    }

    bool Run(const char* text, std::string& error) {
        Script script;
        // Parse errors and run errors both come back as false with their text in `error`, so a
        // caller tells them apart only by the message.
        if (!ParseScript(text, "t.txt", script, error, 1080, 1920)) return false;
        return runner.Run(script, error);
    }

    engine::HeadlessDriver driver{1.0f / 60};
    FakeBoard board;
    // Built from `driver` and `board`, so it must stay declared after them.
    ScriptRunner runner{driver, board, nullptr};
};

TEST_F(ScriptRunnerTest, NamedObjectsBecomeTheirScreenPoints) {
    engine::Vec2 middle, right, merge;
    std::string why;
    ASSERT_TRUE(runner.Resolve({ScriptTarget::Kind::Pillar, {}, 0, 1}, middle, why)) << why;
    ASSERT_TRUE(runner.Resolve({ScriptTarget::Kind::Pillar, {}, 0, 2}, right, why)) << why;
    ASSERT_TRUE(runner.Resolve({ScriptTarget::Kind::Merge, {}, 0, 0}, merge, why)) << why;
    // The camera looks straight at pillar 1, so it lands in the centre of a 1080 by 1920 screen:
    // 540 and 960.
    EXPECT_NEAR(middle.x, 540, 0.5f);
    EXPECT_NEAR(middle.y, 960, 0.5f);
    EXPECT_NE(right.x, middle.x);
    EXPECT_LT(merge.y, middle.y);  // below the board on screen
}

TEST_F(ScriptRunnerTest, UnknownObjectsStopTheScriptNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Stages and pillars count from 0, so s2 and p3 are each one past the end. Pillar s1.p0
    // exists, but the fake board gives it no centre, which has its own message.
    const Case cases[] = {
        {"wait 0.1\ntap @s2.p0\n", "t.txt:2: unknown object @s2.p0: the level has 2 stages"},
        {"press @s0.p3\n", "t.txt:1: unknown object @s0.p3: stage 0 has 3 pillars"},
        {"\nmove @s1.p0\n", "t.txt:2: unknown object @s1.p0: it has no collider"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Run(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(ScriptRunnerTest, BusAndCurrencyCommandsNeedAStartedGame) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 0.1\nraise StageCompleted\n",
         "t.txt:2: no event bus to raise on: the game has not started"},
        {"earn 0 5\n", "t.txt:1: no currency 0 (the game has 0 currencies)"},
        {"\nspend 0 5\n", "t.txt:2: no currency 0 (the game has 0 currencies)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Run(c.text, error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(engine::SceneManager::FindComponent<Zavo::Managers::MainManager>(), nullptr)
        << "looking for the hub made none";
}

TEST_F(ScriptRunnerTest, PointerCommandsReachThePointerAndWaitsAdvanceTime) {
    std::string error;
    const uint64_t start = engine::Time::frameCount();
    ASSERT_TRUE(Run("press 100 200\nwait 0.05\n", error)) << error;
    // At 1/60 s a frame, 0.05 s is 3 frames, so the press itself takes none.
    EXPECT_EQ(engine::Time::frameCount() - start, 3u);
    EXPECT_TRUE(engine::PointerInput::Primary().held());
    EXPECT_EQ(engine::PointerInput::Primary().position(), (engine::Vec2{100, 200}));

    // The pointer is still held from the script above when this one starts; the tap must leave it
    // released.
    ASSERT_TRUE(Run("tap @s0.p1\nwait 0.0167\n", error)) << error;  // press, a frame, release
    EXPECT_FALSE(engine::PointerInput::Primary().held());
}

}  // namespace
}  // namespace automation
