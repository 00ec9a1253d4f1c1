/*
 * Checks where UI rectangles land on the screen and how often layout and mesh work is redone. The
 * table tests call the layout and scale functions directly with hand-worked numbers. The canvas
 * tests build a node tree in the LoadCanvas callback, change a transform, component or screen
 * size, run Frames so that the change takes effect, and then read screenRect or a version counter.
 * Expected positions are in screen pixels with y upwards, so canvas units are multiplied by the
 * scale factor k wherever it is not 1. Screen size and safe-area insets are static state shared
 * between nodes and tests, so a test that sets insets clears them again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::ui::test {
namespace {

// The four checks are non-fatal, so one wrong rect reports each side that is off. A failure is
// reported at these lines, which is why looping callers add a SCOPED_TRACE to tell the cases
// apart.
void ExpectRectNear(const Rect& a, const Rect& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.width, b.width, eps);
    EXPECT_NEAR(a.height, b.height, eps);
}

// The resulting rect is relative to the element's own pivot, while pivotInParent is measured in
// the parent's coordinates. Size is the anchor span plus the size value, so between equal anchors
// it is the plain size, and between stretched ones it is a difference: 1000 - 40 = 960 wide. In
// the last case the span is 500 wide, the pivot lies at 0.25 * 500 + 5 = 130, and the rect starts
// 0.25 * 500 = 125 to the left of it.
TEST(RectLayoutTest, AnchorsPivotsAndOffsets) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect rect;
        Vec2 pivotInParent;
    };
    const Rect parent{0, 0, 1000, 2000};
    const Case cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
         {-100, -50, 200, 100}, {500, 1000}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100},
         {0, -100, 200, 100}, {20, 1970}},
        {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100},
         {-200, -100, 200, 100}, {980, 1970}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60},
         {-480, -970, 960, 1940}, {500, 1000}},
        {"bottom strip stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150},
         {-500, 0, 1000, 150}, {500, 10}},
        {"anchors spanning the left half, pivot at 0.25", {0, 0}, {0.5f, 1}, {0.25f, 0.5f},
         {5, 0}, {0, 0}, {-125, -1000, 500, 2000}, {130, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RectLayout out =
            ComputeRectLayout(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRectNear(out.rect, c.rect);
        EXPECT_NEAR(out.pivotInParent.x, c.pivotInParent.x, 1e-3f);
        EXPECT_NEAR(out.pivotInParent.y, c.pivotInParent.y, 1e-3f);
    }
}

// With a match of 0.5 the factor is the geometric mean of the width and height ratios. For 360x640
// both ratios are 1/3, so the factor is 1/3 too. Doubling one side while halving the other would
// leave it unchanged.
TEST(RectLayoutTest, ScalerMatchesWidthAndHeightHalfAndHalf) {
    struct Case {
        float w, h, expected;
    };
    const Case cases[] = {
        {1080, 1920, 1},                                      // the reference itself
        {360, 640, 1.0f / 3},                                 // same shape, a third
        {1170, 2532, std::sqrt(1170.0f / 1080 * 2532.0f / 1920)},  // 390x844 at ratio 3
        {844, 390, std::sqrt(844.0f / 1080 * 390.0f / 1920)},      // landscape phone
        {1280, 800, std::sqrt(1280.0f / 1080 * 800.0f / 1920)},    // desktop window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_NEAR(CanvasScaleFactor(c.w, c.h, 1080, 1920, 0.5f), c.expected, 1e-4f);
    }
    // The ends of the match range use a single ratio: 540 / 1080 = 0.5 for width, 1920 / 1920 = 1
    // for height. A zero width must give exactly 1, not 0, which would collapse the canvas.
    EXPECT_NEAR(CanvasScaleFactor(540, 1920, 1080, 1920, 0), 0.5f, 1e-5f);  // width only
    EXPECT_NEAR(CanvasScaleFactor(540, 1920, 1080, 1920, 1), 1.0f, 1e-5f);  // height only
    EXPECT_EQ(CanvasScaleFactor(0, 1920, 1080, 1920, 0.5f), 1);             // no screen yet
}

// Gives the canvas tests their own suite name. Expected values such as a centre of (540, 960) rest
// on the fixture starting with a 1080x1920 screen, where k is 1.
class CanvasLayoutTest : public UiTest {};

// A corner badge and a full-width bar keep to their edges on every screen.
TEST_F(CanvasLayoutTest, ElementsKeepToTheirEdgesOnEveryScreen) {
    Node* badge = nullptr;
    Node* bar = nullptr;
    Node* child = nullptr;
    // The nodes are made inside the callback, but the pointers live outside it because each later
    // frame checks the same nodes after a resize.
    LoadCanvas([&](Node* root) {
        badge = CreateUiNode(root, "Badge");
        badge->GetComponent<RectTransform>()->Place({1, 1}, {1, 1}, {-30, -30}, {200, 100});
        bar = CreateUiNode(root, "Bar");
        auto* barRect = bar->GetComponent<RectTransform>();
        // The anchors span the parent's full width, so a width delta of 0 means exactly as wide as
        // the screen. The height has no span and is a plain 160 units.
        barRect->SetAnchors({0, 0}, {1, 0});
        barRect->SetPivot({0.5f, 0});
        barRect->SetSizeDelta({0, 160});
        child = CreateUiNode(bar, "Centre");
        child->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    });
    struct Screen_ {
        int w, h;
    };
    for (Screen_ s : {Screen_{1080, 1920}, Screen_{360, 640}, Screen_{1170, 2532},
                      Screen_{844, 390}, Screen_{1280, 800}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Screen::SetSize(s.w, s.h);
        Frames(1);
        // Taking k from the function under test elsewhere keeps this test about edges: a wrong
        // factor fails the scaler test, a wrong anchor fails here.
        const float k = CanvasScaleFactor(static_cast<float>(s.w), static_cast<float>(s.h), 1080, 1920, 0.5f);
        // The badge's right edge is 30 units in and it is 200 wide, so its left edge is 230 * k
        // from the right side of the screen. Its bottom is 30 + 100 = 130 * k below the top.
        ExpectRectNear(badge->GetComponent<RectTransform>()->screenRect(),
                       {s.w - 230 * k, s.h - 130 * k, 200 * k, 100 * k}, 1e-2f);
        ExpectRectNear(bar->GetComponent<RectTransform>()->screenRect(),
                       {0, 0, static_cast<float>(s.w), 160 * k}, 1e-2f);
        // The bar's middle is 80 units up and the child is 100 tall, so its bottom is at 80 - 50 =
        // 30 units.
        ExpectRectNear(child->GetComponent<RectTransform>()->screenRect(),
                       {s.w * 0.5f - 50 * k, 30 * k, 100 * k, 100 * k}, 1e-2f);
    }
}

TEST_F(CanvasLayoutTest, LaysOutOnlyWhatChanged) {
    Node* panel = nullptr;
    Node* label = nullptr;
    LoadCanvas([&](Node* root) {
        panel = Box(root, "Panel", {0, 0}, {400, 400});
        label = Box(panel, "Label", {0, 100}, {200, 50});
    });
    auto* panelRect = panel->GetComponent<RectTransform>();
    auto* labelRect = label->GetComponent<RectTransform>();
    // The versions are read after LoadCanvas, so the first layout must already be done by then;
    // otherwise the idle frames below would raise them.
    const uint32_t panelVersion = panelRect->layoutVersion();
    const uint32_t labelVersion = labelRect->layoutVersion();
    Frames(3);
    EXPECT_EQ(panelRect->layoutVersion(), panelVersion);
    EXPECT_EQ(labelRect->layoutVersion(), labelVersion);

    // The parent's scale (as a punch tween would set it) moves the child too.
    panel->SetLocalScale({2, 2, 1});
    Frames(1);
    EXPECT_GT(labelRect->layoutVersion(), labelVersion);
    // The offset doubles along with the size: the label's centre moves from 100 to 200 above the
    // panel's centre, and its 200x50 becomes 400x100.
    ExpectRectNear(labelRect->screenRect(), {540 - 200, 960 + 200 - 50, 400, 100});

    // A rotation of 90 degrees about z turns the label's offset from the panel's centre.
    panel->SetLocalScale({1, 1, 1});
    // The scale goes back to 1 first, so the turned offset is 100 and not 200. Turning (0, 100) by
    // 90 degrees gives (-100, 0).
    panel->SetLocalEulerAngles({0, 0, 90});
    Frames(1);
    const Rect turned = labelRect->screenRect();
    EXPECT_NEAR(turned.center().x, 540 - 100, 1e-2f);
    EXPECT_NEAR(turned.center().y, 960, 1e-2f);
    // screenRect is the upright box around the turned label, so its width is the label's height of
    // 50.
    EXPECT_NEAR(turned.width, 50, 1e-2f);
}

// A panel hidden while the phone turns shows laid out for the new screen when it comes back.
TEST_F(CanvasLayoutTest, ASubtreeHiddenThroughAResizeFollowsTheNewScreen) {
    Node* panel = nullptr;
    Node* label = nullptr;
    LoadCanvas([&](Node* root) {
        panel = CreateUiNode(root, "Panel");
        panel->GetComponent<RectTransform>()->Stretch();
        label = Box(panel, "Label", {0, 0}, {200, 50});
    });
    // The resize must happen while the panel is inactive, with frames run in between, so that it
    // misses the layout passes for the new size. Nothing on the panel itself changes afterwards;
    // activation has to bring the new parent size in.
    panel->SetActive(false);
    Screen::SetSize(1920, 1080);
    Frames(2);
    panel->SetActive(true);
    Frames(1);
    // Swapping the two sides leaves k at 1, so the label keeps its size and a stale layout shows
    // up in its position: centre (540, 960) instead of (960, 540).
    const float k = CanvasScaleFactor(1920, 1080, 1080, 1920, 0.5f);
    ExpectRectNear(panel->GetComponent<RectTransform>()->screenRect(), {0, 0, 1920, 1080}, 1e-2f);
    ExpectRectNear(label->GetComponent<RectTransform>()->screenRect(),
                   {960 - 100 * k, 540 - 25 * k, 200 * k, 50 * k}, 1e-2f);
}

TEST_F(CanvasLayoutTest, MeshIsRefilledOnlyAfterAVisibleChange) {
    Node* panel = nullptr;
    Image* image = nullptr;
    Canvas* canvas = LoadCanvas([&](Node* root) {
        panel = Box(root, "Panel", {0, 0}, {400, 400});
        panel->AddComponent<CanvasGroup>();
        image = panel->AddComponent<Image>("solid");
    });
    ASSERT_EQ(canvas->mesh().quadCount(), 1u);
    const uint32_t version = canvas->meshVersion();
    Frames(2);
    EXPECT_EQ(canvas->meshVersion(), version) << "nothing changed";

    struct Change {
        const char* what;
        std::function<void()> apply;
        size_t quads;
    };
    // The steps build on each other, so their order matters. The image is still sliced when it is
    // shown again, hence 9 quads and not 1, and the full fade comes last because it leaves nothing
    // to draw.
    const Change changes[] = {
        {"colour", [&] { image->SetColor(Color::Hex(0xFF0000)); }, 1},
        {"group alpha", [&] { panel->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }, 1},
        {"size", [&] { panel->GetComponent<RectTransform>()->SetSizeDelta({300, 300}); }, 1},
        {"sprite", [&] { image->SetSprite("panel"); }, 1},
        {"sliced", [&] { image->SetType(ImageType::Sliced); }, 9},
        {"hidden", [&] { panel->SetActive(false); }, 0},
        {"shown again", [&] { panel->SetActive(true); }, 9},
        {"fully faded", [&] { panel->GetComponent<CanvasGroup>()->SetAlpha(0); }, 0},
    };
    uint32_t last = canvas->meshVersion();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        Frames(1);
        // Comparing with the previous step's version makes each change prove its own refill. The
        // test asks for an increase, not for a step of exactly one.
        EXPECT_GT(canvas->meshVersion(), last);
        EXPECT_EQ(canvas->mesh().quadCount(), c.quads);
        last = canvas->meshVersion();
    }
}

TEST_F(CanvasLayoutTest, SafeAreaFitterKeepsInsideTheInsets) {
    Node* frame = nullptr;
    LoadCanvas([&](Node* root) {
        frame = CreateUiNode(root, "SafeFrame");
        frame->AddComponent<SafeAreaFitter>();
    });
    // The insets run left, top, right, bottom: x is 10, y is 102, the width loses 10 + 20 and the
    // height 132 + 102.
    SafeArea::SetInsets({10, 132, 20, 102});
    Frames(2);
    ExpectRectNear(frame->GetComponent<RectTransform>()->screenRect(),
                   {10, 102, 1080 - 30, 1920 - 234}, 1e-2f);
    // On this screen k is about 0.4, yet the frame must still match the insets in screen pixels,
    // so the fitter has to allow for the canvas scale.
    Screen::SetSize(844, 390);
    SafeArea::SetInsets({88, 0, 88, 42});
    Frames(2);
    ExpectRectNear(frame->GetComponent<RectTransform>()->screenRect(), {88, 42, 844 - 176, 390 - 42},
                   1e-2f);
    // The insets are static and would otherwise carry over into later tests. The checks above are
    // non-fatal, so this line is reached even when they fail.
    SafeArea::SetInsets({});
}

// The left inset ends at 700 and the right one begins at 1000 - 700 = 300. The crossed edges meet
// halfway, at 500, instead of giving a negative width.
TEST(SafeAreaTest, InsetsLargerThanTheScreenLeaveAnEmptyCentre) {
    SafeArea::SetInsets({700, -5, 700, 0});
    const Rect r = SafeArea::ScreenRect(1000, 500);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.x, 500);
    EXPECT_EQ(r.height, 500);  // the negative top counts as 0
    SafeArea::SetInsets({});
}

}  // namespace
}  // namespace engine::ui::test
