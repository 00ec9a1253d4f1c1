/*
 * Tests how pointer presses reach UI controls, and which are left for the game behind them. Each
 * test builds a canvas, feeds the primary pointer through Tap or Press, Move and Release, and runs
 * a frame after each step so that the UI handles it before the next. Positions are screen pixels,
 * and a box at offset {0, 0} is centred on (540, 960). Results are read from click counters,
 * listener records and the controls' own state.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

// Presses are routed before any update, so a component reading the pointer in its update sees
// whether the UI took the press: the board's picking stands in here.
class BoardStandIn : public Component {
public:
    // Presses the UI left alone, and presses it took. A press adds to one or the other, so a test
    // can tell who got it.
    int downs = 0, claimedDowns = 0;
    void OnUpdate() override {
        const PointerInput& p = PointerInput::Primary();
        if (!p.down()) return;
        (p.pressClaimed() ? claimedDowns : downs)++;
    }
};

class UiInputTest : public UiTest {
protected:
    // The listener keeps the pointer it is given, so the counter must outlive the last click. The
    // image gives the button a surface to hit and the graphic whose tint shows its state.
    Button* AddButton(Node* parent, const std::string& name, Vec2 at, int* clicks) {
        Node* n = Box(parent, name, at, {200, 100});
        n->AddComponent<Image>("solid");
        auto* b = n->AddComponent<Button>();
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Null until AddBoard has loaded its scene.
    BoardStandIn* board = nullptr;
    void AddBoard() {
        SceneManager::Register("Board", "Board", [this](Scene& scene) {
            board = scene.CreateNode("Board")->AddComponent<BoardStandIn>();
        });
        // Additive loading keeps the canvas scene alive; both must exist for a press to be
        // contested.
        SceneManager::LoadScene("Board", LoadSceneMode::Additive);
        Frames(1);
    }
};

TEST_F(UiInputTest, AButtonPressIsTheUisAndNeverReachesTheBoard) {
    int clicks = 0;
    LoadCanvas([&](Node* root) { AddButton(root, "Play", {0, 0}, &clicks); });
    AddBoard();
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->claimedDowns, 1);
    EXPECT_EQ(board->downs, 0);
    Tap({100, 100});  // beside the button: the board's
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->downs, 1);
}

TEST_F(UiInputTest, HitsTheTopMostTargetAcrossCanvasesAndGroups) {
    int under = 0, over = 0, front = 0;
    Node* overNode = nullptr;
    LoadCanvas([&](Node* root) {
        // Along x the boxes cover 440..640 for Under, 490..690 for Over and 290..490 for Front. A
        // tap at 560 therefore meets Under and Over, and a tap at 450 meets Under and Front.
        AddButton(root, "Under", {0, 0}, &under);
        overNode = AddButton(root, "Over", {50, 0}, &over)->node();  // later sibling: on top
    });
    Canvas* top = LoadCanvas([&](Node* root) { AddButton(root, "Front", {-150, 0}, &front); },
                             /*sortOrder=*/5, "Front");
    (void)top;

    struct Case {
        const char* what;
        std::function<void()> setUp;
        Vec2 at;
        int expectUnder, expectOver, expectFront;
    };
    auto* group = overNode->AddComponent<CanvasGroup>();
    // The cases share one group and run in order, so a setUp also undoes what the previous one
    // did. Moving or removing a row changes what later rows start from.
    const Case cases[] = {
        {"later sibling on top", [] {}, {560, 960}, 0, 1, 0},
        {"higher canvas on top", [] {}, {450, 960}, 0, 0, 1},
        {"group letting presses through", [&] { group->SetBlocksRaycasts(false); }, {560, 960}, 1,
         0, 0},
        {"group not interactable keeps the press, no click",
         [&] {
             group->SetBlocksRaycasts(true);
             group->SetInteractable(false);
         },
         {560, 960}, 0, 0, 0},
        {"faded to 0 still blocks", [&] {
             // Alpha 0 hides the button without taking it out of play: it still gets the click and
             // Under does not.
             group->SetInteractable(true);
             group->SetAlpha(0);
         },
         {560, 960}, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        under = over = front = 0;
        c.setUp();
        // Gives the group's new settings a frame to take effect before the tap.
        Frames(1);
        Tap(c.at);
        EXPECT_EQ(under, c.expectUnder);
        EXPECT_EQ(over, c.expectOver);
        EXPECT_EQ(front, c.expectFront);
    }
}

TEST_F(UiInputTest, ClickNeedsTheReleaseOverTheSameButton) {
    int clicks = 0;
    LoadCanvas([&](Node* root) { AddButton(root, "Play", {0, 0}, &clicks); });
    PointerInput& pointer = PointerInput::Primary();
    pointer.Press(540, 960);
    Frames(1);
    // The button covers 440..640 by 910..1010, so this point is well outside it, while (560, 950)
    // further down is inside again.
    pointer.Move(900, 300);
    Frames(1);
    pointer.Release();
    Frames(1);
    EXPECT_EQ(clicks, 0);
    // Sliding off and back on still clicks.
    pointer.Press(540, 960);
    Frames(1);
    pointer.Move(900, 300);
    Frames(1);
    pointer.Move(560, 950);
    Frames(1);
    pointer.Release();
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, TextsAndDisabledButtonsBehaveAsPlayersExpect) {
    int clicks = 0;
    Button* button = nullptr;
    LoadCanvas([&](Node* root) { button = AddButton(root, "Play", {0, 0}, &clicks); });
    button->SetInteractable(false);
    Frames(1);
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().disabled);
    button->SetInteractable(true);
    // Pressed and released by hand, because the pressed state and its tint exist only between the
    // two.
    PointerInput::Primary().Press(540, 960);
    Frames(1);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().pressed);
    PointerInput::Primary().Release();
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().normal);
}

TEST_F(UiInputTest, TogglesFlipAndSetWithoutNotifyStaysQuiet) {
    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> heard;
    LoadCanvas([&](Node* root) {
        Node* n = Box(root, "Sound", {0, 0}, {120, 120});
        n->AddComponent<Image>("solid");
        toggle = n->AddComponent<Toggle>();
        check = Box(n, "Check", {0, 0}, {80, 80})->AddComponent<Image>("solid");
        // The check mark lies over the toggle, so it is kept out of hit testing and the tap lands
        // on the toggle's own image.
        check->SetRaycastTarget(false);
        toggle->SetCheckGraphic(check);
        toggle->AddListener([&](bool on) { heard.push_back(on); });
    });
    EXPECT_EQ(check->alpha(), 0);
    Tap({540, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->alpha(), 1);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(check->alpha(), 0);
    Tap({540, 960});
    // Both taps switch the toggle on, the second because it had been switched off silently in
    // between. A notification from that call would have put a false between them.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST_F(UiInputTest, SliderFollowsPressAndDrag) {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> heard;
    LoadCanvas([&](Node* root) {
        Node* n = Box(root, "Volume", {0, 0}, {800, 60});
        n->AddComponent<Image>("solid");
        Node* fillNode = CreateUiNode(n, "Fill");
        fillNode->AddComponent<Image>("solid")->SetRaycastTarget(false);
        fill = fillNode->GetComponent<RectTransform>();
        slider = n->AddComponent<Slider>();
        slider->SetFillRect(fill);
        // Set before the listener is added, so this change is not among those heard.
        slider->SetValue(0.3f);
        slider->AddListener([&](float v) { heard.push_back(v); });
    });
    // 0.3 of the slider's 800 units.
    EXPECT_NEAR(fill->screenRect().width, 240, 1e-2f);
    PointerInput& pointer = PointerInput::Primary();
    pointer.Press(540, 960);  // the middle
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    // The slider spans 140..940, so x = 840 gives 700 / 800 = 0.875. Only x counts once the drag
    // has begun.
    pointer.Move(540 + 300, 1400);  // dragging off the slider keeps control
    Frames(1);
    EXPECT_NEAR(slider->value(), 0.875f, 1e-4f);
    // Far beyond the right end, so the value stops at 1.
    pointer.Move(2000, 960);
    Frames(1);
    pointer.Release();
    Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_NEAR(fill->screenRect().width, 800, 1e-2f);
    // One call for each new value, 0.5, 0.875 and 1; the release adds none.
    ASSERT_EQ(heard.size(), 3u);
    slider->SetWholeNumbers(true);
    slider->SetRange(0, 10);
    // With whole numbers on, 3.4 is rounded to 3 within the new range 0..10.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

}  // namespace
}  // namespace engine::ui::test
