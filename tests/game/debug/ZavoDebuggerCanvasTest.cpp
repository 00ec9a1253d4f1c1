// Named debug widgets: created on the first draw, updated by later ones, placed by anchor,
// removed by name with a log line for names that are not drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInspector.h"
#include "tests/game/debug/DebugCanvasFixture.h"

namespace debug_test {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

using ZavoDebuggerCanvasTest = DebugCanvasFixture;

// The second draw passes another rectangle and another anchor on purpose. Both must be ignored,
// while the text, colour, size and style are taken over from it.
TEST_F(ZavoDebuggerCanvasTest, ALaterDrawKeepsTheFirstPlacementAndShowsTheNewContent) {
    debug->DrawText("Fps", {20, -30, 300, 40}, Anchors::TopLeft, "30 fps", kRed, 24,
                    FontStyle::Normal);
    debug->DrawText("Fps", {500, 500, 10, 10}, Anchors::BottomRight, "60 fps", kBlue, 36,
                    FontStyle::BoldAndItalic);
    ASSERT_EQ(debug->texts.size(), 1u);
    engine::ui::Text* text = debug->FindText("Fps");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->node()->name(), "Fps");
    EXPECT_EQ(text->node()->parent(), debug->node());
    EXPECT_EQ(RectOf(text)->anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(RectOf(text)->anchorMax(), (Vec2{0, 1}));
    EXPECT_EQ(RectOf(text)->pivot(), (Vec2{0, 1}));
    EXPECT_EQ(RectOf(text)->anchoredPosition(), (Vec2{20, -30}));
    EXPECT_EQ(RectOf(text)->sizeDelta(), (Vec2{300, 40}));
    EXPECT_EQ(text->text(), "60 fps");
    EXPECT_EQ(text->color(), kBlue);
    EXPECT_EQ(text->fontSize(), 36);
    // FindText hands out the toolkit's base type, which has no font style, so the cast reaches the
    // debug text and also proves that the canvas made one.
    auto* styled = dynamic_cast<DebugText*>(text);
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(styled->fontStyle(), FontStyle::BoldAndItalic);
}

TEST_F(ZavoDebuggerCanvasTest, EachAnchorSetsAnchorsAndPivotToItsPointAndOthersToTheLowerLeft) {
    struct Case {
        int number;
        Vec2 point;
    };
    // The nine anchors run row by row from the upper left: x is (number % 3) / 2 and y is 1 -
    // (number / 3) / 2, with whole-number division by 3. Number 5 gives column 2 and row 1, so (1,
    // 0.5). The values 9, -1 and 100 lie outside the range and fall back to (0, 0), the same point
    // as number 6.
    const Case cases[] = {{0, {0, 1}},       {1, {0.5f, 1}}, {2, {1, 1}},  {3, {0, 0.5f}},
                          {4, {0.5f, 0.5f}}, {5, {1, 0.5f}}, {6, {0, 0}},  {7, {0.5f, 0}},
                          {8, {1, 0}},       {9, {0, 0}},    {-1, {0, 0}}, {100, {0, 0}}};
    for (const Case& c : cases) {
        // Each case needs a name of its own, because a repeated name would keep the placement of
        // its first draw.
        const std::string name = "Anchor" + std::to_string(c.number);
        debug->DrawText(name, {0, 0, 50, 20}, static_cast<Anchors>(c.number), "x", kRed, 20,
                        FontStyle::Normal);
        const auto* rt = RectOf(debug->FindText(name));
        EXPECT_EQ(rt->anchorMin(), c.point) << c.number;
        EXPECT_EQ(rt->anchorMax(), c.point) << c.number;
        EXPECT_EQ(rt->pivot(), c.point) << c.number;
    }
}

// Three names that differ in case or by a trailing space make three widgets. The lookup folds
// nothing either, so "FPS" finds none of them.
TEST_F(ZavoDebuggerCanvasTest, NamesAreExactAndCaseSensitive) {
    debug->DrawText("fps", {0, 0, 50, 20}, Anchors::Middle, "a", kRed, 20, FontStyle::Normal);
    debug->DrawText("Fps", {0, 0, 50, 20}, Anchors::Middle, "b", kRed, 20, FontStyle::Normal);
    debug->DrawText("Fps ", {0, 0, 50, 20}, Anchors::Middle, "c", kRed, 20, FontStyle::Normal);
    EXPECT_EQ(debug->texts.size(), 3u);
    EXPECT_EQ(debug->FindText("Fps")->text(), "b");
    EXPECT_EQ(debug->FindText("FPS"), nullptr);
}

TEST_F(ZavoDebuggerCanvasTest, RemovingANameThatIsNotDrawnLogsEveryTime) {
    debug->DrawText("Fps", {0, 0, 50, 20}, Anchors::Middle, "60", kRed, 20, FontStyle::Normal);
    engine::Node* node = debug->FindText("Fps")->node();
    // The Ref turns false once its node is destroyed, which a raw pointer could not tell. After
    // the step below, node itself must not be used.
    engine::Ref<engine::Node> watched(node);
    debug->RemoveText("Fps");
    EXPECT_TRUE(debug->texts.empty());
    EXPECT_TRUE(logged.empty());
    // Removal has two stages: the name leaves the list at once, but the node is destroyed only as
    // the engine steps. A step of zero seconds is enough for that.
    engine::Engine::Step(0);
    EXPECT_FALSE(watched) << "the removed text's node is destroyed";

    // The same name is asked for twice because the message is written per call and not held back
    // after the first time. The progress call shows that the message names the kind of widget.
    debug->RemoveText("Fps");
    debug->RemoveText("Fps");
    debug->RemoveProgress("Loading");
    EXPECT_EQ(logged,
              (std::vector<std::string>{"'Fps' text not founded!", "'Fps' text not founded!",
                                        "'Loading' progress not founded!"}));
}

// Each kind of widget has its own list, so a text and a progress bar may both be called "Load" and
// removing one leaves the other drawn.
TEST_F(ZavoDebuggerCanvasTest, RemovalIsByListAndLeavesOtherKindsOfTheSameName) {
    debug->DrawText("Load", {0, 0, 50, 20}, Anchors::Middle, "x", kRed, 20, FontStyle::Normal);
    debug->DrawProgress("Load", {0, 0, 200, 30}, Anchors::Middle, 1, 2, true);
    debug->RemoveProgress("Load");
    EXPECT_NE(debug->FindText("Load"), nullptr);
    EXPECT_EQ(debug->FindProgress("Load"), nullptr);
    // The text called "Load" is still there, yet this call has to log, since it looks among the
    // progress bars and nowhere else.
    debug->RemoveProgress("Load");
    EXPECT_EQ(logged, (std::vector<std::string>{"'Load' progress not founded!"}));
}

TEST_F(ZavoDebuggerCanvasTest, ProgressTitleFollowsShowTitle) {
    debug->DrawProgress("Loading", {0, 40, 400, 40}, Anchors::BottomMid, 3, 10, false);
    ZavoDebuggerProgress* progress = debug->FindProgress("Loading");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->node()->name(), "Loading");
    EXPECT_EQ(progress->node()->parent(), debug->node());
    EXPECT_EQ(RectOf(progress)->anchoredPosition(), (Vec2{0, 40}));
    EXPECT_EQ(RectOf(progress)->pivot(), (Vec2{0.5f, 0}));
    ASSERT_TRUE(progress->title);
    // The title exists but its node is switched off, so a later draw with the flag set can show it
    // without building anything.
    EXPECT_FALSE(progress->title->node()->activeSelf());

    debug->DrawProgress("Loading", {0, 0, 1, 1}, Anchors::TopLeft, 4, 10, true);
    EXPECT_TRUE(progress->title->node()->activeSelf());
    // The title is made from the widget's name followed by " :", not from an argument of the draw
    // call.
    EXPECT_EQ(progress->title->text(), "Loading :");
    EXPECT_EQ(RectOf(progress)->anchoredPosition(), (Vec2{0, 40}));
    EXPECT_EQ(debug->progressBars.size(), 1u);
}

// The slider cuts a value to its current maximum, so the order of the two setters matters. Going
// from 5 of 10 to 15 of 20, setting the value first would cut 15 to 10, and raising the maximum
// afterwards would leave it at 10.
TEST_F(ZavoDebuggerCanvasTest, TheMaximumIsSetBeforeTheValue) {
    debug->DrawProgress("Coins", {0, 0, 400, 40}, Anchors::Middle, 5, 10, true);
    const engine::ui::Slider* slider = debug->FindProgress("Coins")->slider.Get();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    // Above the old maximum, within the new one: shown in full, not cut to 10.
    debug->DrawProgress("Coins", {0, 0, 400, 40}, Anchors::Middle, 15, 20, true);
    EXPECT_FLOAT_EQ(slider->maxValue(), 20);
    EXPECT_FLOAT_EQ(slider->value(), 15);
    // Above the new maximum too: the slider holds it at the maximum.
    debug->DrawProgress("Coins", {0, 0, 400, 40}, Anchors::Middle, 30, 25, true);
    EXPECT_FLOAT_EQ(slider->value(), 25);

    // Calling the setters directly needs the same order as the draw: at this point the maximum is
    // 25, so 60 would be cut if it were set before the 100.
    ZavoDebuggerProgress* progress = debug->FindProgress("Coins");
    progress->SetMaxValue(100);
    progress->SetValue(60);
    EXPECT_FLOAT_EQ(slider->maxValue(), 100);
    EXPECT_FLOAT_EQ(slider->value(), 60);
}

TEST_F(ZavoDebuggerCanvasTest, TogglesAreSetAndLabelledOnEveryDraw) {
    debug->DrawToggle("Mute", {-20, -20, 200, 40}, Anchors::TopRight, false, "Mute");
    engine::ui::Toggle* toggle = debug->FindToggle("Mute");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isOn());
    ASSERT_NE(toggle->checkGraphic(), nullptr);
    // The check mark is hidden through its alpha and not by removing it, so the same graphic goes
    // to 1 when the toggle is switched on below.
    EXPECT_EQ(toggle->checkGraphic()->alpha(), 0);
    const auto* label = toggle->node()->GetComponentInChildren<engine::ui::Text>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Mute");
    EXPECT_EQ(RectOf(toggle)->anchorMin(), (Vec2{1, 1}));

    debug->DrawToggle("Mute", {0, 0, 10, 10}, Anchors::Middle, true, "Muted");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->checkGraphic()->alpha(), 1);
    // The label pointer dates from the first draw, so this also shows that the second draw changed
    // the existing label instead of building a new one.
    EXPECT_EQ(label->text(), "Muted");
    EXPECT_EQ(RectOf(toggle)->anchoredPosition(), (Vec2{-20, -20}));
    EXPECT_EQ(debug->toggles.size(), 1u);
}

TEST_F(ZavoDebuggerCanvasTest, WidgetsAreMadeWithTheResourcesSetUp) {
    // Comes before the draw because the sprites are taken when a widget is made. The four names
    // differ from one another, so swapping two of the arguments would show up in the checks below.
    debug->SetupResources("panel", "button", "star", "coin");
    EXPECT_EQ(debug->UIresources.background, "panel");
    EXPECT_EQ(debug->UIresources.standard, "button");
    EXPECT_EQ(debug->UIresources.checkmark, "star");
    EXPECT_EQ(debug->UIresources.knob, "coin");
    debug->DrawToggle("Fast", {0, 0, 200, 40}, Anchors::Middle, true, "Fast");
    const engine::ui::Toggle* toggle = debug->FindToggle("Fast");
    // The toggle exposes its graphics through a general type without a sprite, so a cast to Image
    // is needed to read which one it was given.
    const auto* mark = dynamic_cast<const engine::ui::Image*>(toggle->checkGraphic());
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->sprite(), "star");
    const auto* box = dynamic_cast<const engine::ui::Image*>(toggle->targetGraphic());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->sprite(), "button");
}

TEST_F(ZavoDebuggerCanvasTest, OnlyTheWidgetsThemselvesAreNamedUiNodes) {
    debug->DrawText("Fps", {0, 0, 100, 30}, Anchors::Middle, "60", kRed, 20, FontStyle::Normal);
    debug->DrawToggle("Mute", {0, 0, 200, 40}, Anchors::Middle, true, "Mute");
    debug->DrawProgress("Load", {0, 0, 300, 40}, Anchors::Middle, 1, 2, true);
    // The state is searched as text, with the quotes as part of each name, so a longer name that
    // merely contains "Fps" cannot satisfy the check.
    const std::string state = engine::ui::UiStateJson();
    for (const char* name : {"\"Fps\"", "\"Mute\"", "\"Load\"", "\"Debugger\""})
        EXPECT_NE(state.find(name), std::string::npos) << name << " in " << state;
    // Root, debugger node and the three widgets: nothing inside a widget has a name to be
    // found by.
    size_t named = 0;
    // Each search restarts one character past the last hit; starting at the hit itself would find
    // it again for ever.
    for (size_t at = state.find("\"name\":"); at != std::string::npos;
         at = state.find("\"name\":", at + 1))
        ++named;
    EXPECT_EQ(named, 4u) << state;
}

TEST_F(ZavoDebuggerCanvasTest, AProgressTemplateWithoutAProgressBarDrawsNothing) {
    // Points the canvas at a template that is not registered. The draw must then leave no entry in
    // progressBars, because a half-made one would be found and updated by the next draw of that
    // name.
    debug->progressTemplate = {"NoSuchTemplate"};
    debug->DrawProgress("Load", {0, 0, 300, 40}, Anchors::Middle, 1, 2, true);
    EXPECT_TRUE(debug->progressBars.empty());
    // Has to be a fatal check, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("'Load' cannot be drawn: progress template 'NoSuchTemplate'"),
              std::string::npos)
        << logged.back();
}

}  // namespace
}  // namespace debug_test
