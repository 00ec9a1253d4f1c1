// The developer's overlay: F1 and the Details toggle, and what `ringmerge --debug` shows over a
// level, where it sits and what it reads of the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/HeapAllocations.h"
#include "engine/platform/KeyEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/automation/AutomationOptions.h"
#include "game/debug/DebugOverlay.h"
#include "tests/game/automation/HeadlessRun.h"

namespace debug_test {
namespace {

using Zavo::Utility::Debugger::DebugOverlay;

// Holds a bare scene with no game content, so these tests build the overlay by hand and drive it
// directly. The DebugRunTest cases further down go through a whole headless run instead and read
// the overlay from the state it prints.
class DebugOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::SceneManager::Register("Host", "Host", {});
        engine::SceneManager::LoadScene("Host");
        engine::Engine::Step(0);
        scene = engine::SceneManager::GetSceneAt(0);
    }
    void TearDown() override { engine::Engine::Reset(); }

    engine::Scene* scene = nullptr;
};

TEST_F(DebugOverlayTest, F1ShowsAndHidesItOverEveryOtherCanvas) {
    DebugOverlay* overlay = Zavo::Utility::Debugger::BuildDebugOverlay(*scene, false);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->shown());
    EXPECT_EQ(overlay->canvas->FindText("DebugFps"), nullptr);  // nothing drawn while hidden

    // The press takes effect inside the dispatch: the overlay is asked again at once, with no
    // engine step in between.
    engine::KeyEvents::DispatchPress(engine::Key::F1);
    EXPECT_TRUE(overlay->shown());
    ASSERT_NE(overlay->canvas->FindText("DebugFps"), nullptr);
    EXPECT_NE(overlay->canvas->FindText("DebugFrameMs"), nullptr);
    EXPECT_NE(overlay->canvas->FindText("DebugDrawCalls"), nullptr);
    // Another key must leave the overlay as it is, so the F2 press comes while it is shown and the
    // F1 after it still hides it.
    engine::KeyEvents::DispatchPress(engine::Key::F2);
    EXPECT_TRUE(overlay->shown());
    engine::KeyEvents::DispatchPress(engine::Key::F1);
    EXPECT_FALSE(overlay->shown());

    const auto* canvas = overlay->node()->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The claim of lying over other canvases is checked through the sort order alone; no second
    // canvas is built here.
    EXPECT_GE(canvas->sortOrder(), 1000);
    // The panel lives inside the safe area.
    EXPECT_NE(overlay->panel->parent()->GetComponent<engine::ui::SafeAreaFitter>(), nullptr);

    // Gone with its scene: F1 reaches nothing any more.
    engine::Engine::Reset();
    // The overlay pointer dangles from here on, so the test asks the key events instead. Zero
    // listeners means the F1 handler went with the scene, and the press that follows would
    // otherwise call into a destroyed overlay.
    EXPECT_EQ(engine::KeyEvents::listenerCount(), 0u);
    engine::KeyEvents::DispatchPress(engine::Key::F1);
}

TEST_F(DebugOverlayTest, DetailsAddTheBusAndPoolRowsAndGrowThePanel) {
    DebugOverlay* overlay = Zavo::Utility::Debugger::BuildDebugOverlay(*scene, true);
    const auto* panel = overlay->panel->GetComponent<engine::ui::RectTransform>();
    // Measured while the details are shown, since the overlay is built with them on. This is the
    // reference for both later height checks.
    const float fullHeight = panel->sizeDelta().y;
    ASSERT_TRUE(overlay->detailsShown());
    // No hub in this scene: the rows say so rather than show a number.
    EXPECT_EQ(overlay->canvas->FindText("DebugListeners")->text(), "Bus listeners  none");
    EXPECT_EQ(overlay->canvas->FindText("DebugPools")->text(), "Pools idle  none in this scene");

    overlay->SetDetailsShown(false);
    EXPECT_EQ(overlay->canvas->FindText("DebugListeners"), nullptr);
    EXPECT_EQ(overlay->canvas->FindText("DebugPools"), nullptr);
    EXPECT_LT(panel->sizeDelta().y, fullHeight);
    overlay->SetDetailsShown(true);
    EXPECT_NE(overlay->canvas->FindText("DebugPools"), nullptr);
    // Exact equality is intended: hiding and showing the rows must bring back the same height, so
    // repeated toggling cannot make the panel creep.
    EXPECT_EQ(panel->sizeDelta().y, fullHeight);
}

// Turns the state's "ui" array into an object keyed by widget name, so an entry {"name":
// "DebugFps", ...} is reached as ui.at("DebugFps"). If two entries share a name the later one
// replaces the earlier. A line that is not JSON, or lacks "ui" or a name, throws and so fails the
// test.
nlohmann::json UiByName(const std::string& line) {
    const nlohmann::json state = nlohmann::json::parse(line);
    nlohmann::json byName = nlohmann::json::object();
    for (const auto& entry : state.at("ui")) byName[entry.at("name").get<std::string>()] = entry;
    return byName;
}

// Options for a headless run of level 1 that differ between tests only in the debug flag. With
// state on, the last line of the run's output is the JSON that UiByName parses.
automation::AutomationOptions LevelOptions(bool debug) {
    automation::AutomationOptions o;
    o.headless = true;
    o.level = 1;
    o.state = true;
    o.debug = debug;
    return o;
}

// Uses at() because operator[] on a const json object with a missing key is undefined, whereas
// at() throws and gtest reports the missing widget as a failed test.
std::string TextOf(const nlohmann::json& ui, const char* name) {
    return ui.at(name).at("text").get<std::string>();
}

TEST(DebugRunTest, DebugShowsTheFrameFiguresOverALevel) {
    automation::test::HeadlessRun run =
        automation::test::RunHeadless(LevelOptions(true), "wait 1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json ui = UiByName(automation::test::LastLine(run.out));
    // The headless driver steps 1/60 s frames.
    EXPECT_EQ(TextOf(ui, "DebugFps"), "FPS  60.0");
    // The times are measured and differ from run to run, so only their shape is checked, for
    // example "CPU  3.20 ms   update 2.10  /  render 1.10". regex_match has to cover the whole
    // text, so stray characters before or after fail too.
    EXPECT_TRUE(std::regex_match(
        TextOf(ui, "DebugFrameMs"),
        std::regex(R"(CPU  \d+\.\d\d ms   update \d+\.\d\d  /  render \d+\.\d\d)")))
        << TextOf(ui, "DebugFrameMs");
    // Headless frames are not drawn.
    EXPECT_EQ(TextOf(ui, "DebugDrawCalls"), "Draw calls  0   headless: not drawn");
    EXPECT_EQ(TextOf(ui, "DebugTimeScale"), "Time scale  1.00");
    // The first digit may not be 0: a level has a hub with listeners on it, unlike the bare scene
    // above where the row reads "none".
    EXPECT_TRUE(
        std::regex_match(TextOf(ui, "DebugListeners"), std::regex(R"(Bus listeners  [1-9]\d*)")))
        << TextOf(ui, "DebugListeners");
    // Level 1's rings and pillars came from the pool; the rest wait in its queues.
    EXPECT_TRUE(std::regex_search(TextOf(ui, "DebugPools"), std::regex(R"(TorusObject \d+)")))
        << TextOf(ui, "DebugPools");
    // The details toggle starts on in a --debug run, which is why the listener and pool rows could
    // be read above without a tap.
    EXPECT_EQ(ui.at("DebugDetails").at("kind"), "toggle");
    EXPECT_EQ(ui.at("DebugDetails").at("on"), true);
    EXPECT_EQ(ui.at("DebugFps").at("kind"), "text");
}

// The peak is the stronger half of this check: it is the largest count among the frames of the
// readout's window, while the first number alone could miss a single allocating frame. The
// two-second wait lets the level come to rest before the row is read.
TEST(DebugRunTest, AStandingLevelMakesNoHeapAllocationPerFrame) {
    automation::test::HeadlessRun run =
        automation::test::RunHeadless(LevelOptions(true), "wait 2\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string heap = TextOf(UiByName(automation::test::LastLine(run.out)), "DebugHeap");
    // Counting depends on the build. Where it is not available the row has to say so, since a
    // plain 0 would look like a passed check.
    if (engine::HeapAllocations::Available())
        EXPECT_EQ(heap, "Heap allocations  0 / frame   peak 0");
    else
        EXPECT_EQ(heap, "Heap allocations  not counted in this build");
}

TEST(DebugRunTest, WithoutDebugTheLevelShowsNoOverlay) {
    automation::test::HeadlessRun run =
        automation::test::RunHeadless(LevelOptions(false), "wait 0.5\n");
    ASSERT_EQ(run.code, 0) << run.err;
    // Searches the raw line for a quote followed by Debug, which catches a JSON string starting
    // that way, so the test need not list the overlay's widgets by name.
    EXPECT_EQ(automation::test::LastLine(run.out).find("\"Debug"), std::string::npos);
}

TEST(DebugRunTest, ThePanelSitsInsideTheSafeAreaClearOfTheBoardsMiddle) {
    automation::AutomationOptions options = LevelOptions(true);
    options.safeLeft = 40;
    options.safeTop = 132;
    options.safeRight = 30;
    options.safeBottom = 102;
    automation::test::HeadlessRun run = automation::test::RunHeadless(options, "wait 0.5\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json rect =
        UiByName(automation::test::LastLine(run.out)).at("DebugPanel").at("rect");
    // The rect is x, y, width and height with y counted up from the bottom of a 1080 by 1920
    // screen. That is why y is held against the bottom inset of 102 and y + h against 1920 - 132 =
    // 1788, while x + w may reach 1080 - 30 = 1050.
    const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    EXPECT_GE(x, 40);
    EXPECT_GE(y, 102);
    EXPECT_LE(x + w, 1080 - 30);
    EXPECT_LE(y + h, 1920 - 132);
    // Small, in the lower left, below the merge tray: the board and its middle stay free.
    EXPECT_LT(w, 1080 * 0.6);
    // The limits come to 648 wide and a top edge at 537.6. The top edge is tested rather than the
    // height, so a small panel placed too high fails as well.
    EXPECT_LT(y + h, 1920 * 0.28);
}

TEST(DebugRunTest, TheDetailsToggleTakesTheBusAndPoolRowsAway) {
    // The first wait gives the overlay frames to come up before it is tapped, and the second lets
    // the tap take effect before the final state is read.
    automation::test::HeadlessRun run = automation::test::RunHeadless(
        LevelOptions(true), "wait 0.3\ntap @ui:DebugDetails\nwait 0.3\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json ui = UiByName(automation::test::LastLine(run.out));
    EXPECT_EQ(ui.at("DebugDetails").at("on"), false);
    EXPECT_FALSE(ui.contains("DebugPools"));
    EXPECT_FALSE(ui.contains("DebugListeners"));
    // The frame rate row has to survive, which tells hidden details apart from a hidden panel.
    EXPECT_TRUE(ui.contains("DebugFps"));
}

TEST(DebugRunTest, DebugIsAnOptionOfEveryRun) {
    automation::AutomationOptions o;
    std::string error;
    ASSERT_TRUE(automation::ParseOptions({"--headless", "--level", "2", "--debug"}, o, error))
        << error;
    EXPECT_TRUE(o.debug);
    // A second, separate options object shows that --debug parses without --headless or a level.
    // The check below it on a default object shows that the flag is off unless asked for.
    automation::AutomationOptions windowed;
    EXPECT_TRUE(automation::ParseOptions({"--debug"}, windowed, error)) << error;
    EXPECT_FALSE(automation::AutomationOptions{}.debug);
    EXPECT_NE(std::string(automation::UsageText()).find("--debug"), std::string::npos);
}

}  // namespace
}  // namespace debug_test
