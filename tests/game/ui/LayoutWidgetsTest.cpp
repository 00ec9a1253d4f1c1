// The safe-area fitter's anchors and the fill bar.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "game/ui/widgets/FillPanel.h"
#include "game/ui/widgets/SafeArea.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace widgets_test {
namespace {

// Screen size and insets are global, and the widget reads them while the canvas loads. Fit
// therefore sets both first and builds the frame afterwards, and TearDown clears the insets so
// that the next test starts without any.
class SafeAreaTest : public WidgetTest {
protected:
    void TearDown() override {
        engine::ui::SafeArea::SetInsets({});
        WidgetTest::TearDown();
    }
    // Fits a full-screen frame on a screen of this size with these insets (pixels).
    engine::ui::RectTransform* Fit(int width, int height, engine::ui::SafeAreaInsets insets) {
        engine::Screen::SetSize(width, height);
        engine::ui::SafeArea::SetInsets(insets);
        engine::ui::RectTransform* rect = nullptr;
        LoadCanvas([&](Node* root) {
            Node* frame = engine::ui::CreateUiNode(root, "SafeFrame");
            rect = frame->GetComponent<engine::ui::RectTransform>();
            // The frame starts out filling its parent, so any gap at an edge afterwards comes from
            // the widget.
            rect->Stretch();
            frame->AddComponent<SafeArea>();
        });
        // The scene owns the rectangle; the pointer is good only while the loaded canvas exists.
        return rect;
    }
};

// The insets are in pixels in the order left, top, right, bottom. The expected anchors are
// fractions of the screen with y counted from the bottom, so a bottom inset raises min.y and a top
// inset lowers max.y.
struct SafeCase {
    const char* name;
    int width, height;
    engine::ui::SafeAreaInsets insets;
    Vec2 min, max;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures in place of its
// raw bytes.
void PrintTo(const SafeCase& c, std::ostream* out) {
    *out << c.name;
}

class SafeAreaAnchorsTest : public SafeAreaTest, public ::testing::WithParamInterface<SafeCase> {};

TEST_P(SafeAreaAnchorsTest, AnchorsTheNodeToTheSafeRectangle) {
    const SafeCase& c = GetParam();
    engine::ui::RectTransform* rect = Fit(c.width, c.height, c.insets);
    EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-6);
    EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-6);
    EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-6);
    EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-6);
    // The second half checks the outcome: the anchors must also put the frame on the safe
    // rectangle in pixels, to within half a pixel.
    const engine::ui::Rect onScreen = rect->screenRect();
    const engine::ui::Rect safe = engine::ui::SafeArea::ScreenRect(c.width, c.height);
    EXPECT_NEAR(onScreen.x, safe.x, 0.5);
    EXPECT_NEAR(onScreen.y, safe.y, 0.5);
    EXPECT_NEAR(onScreen.xMax(), safe.xMax(), 0.5);
    EXPECT_NEAR(onScreen.yMax(), safe.yMax(), 0.5);
}

// For LandscapeNotch, 132 of 2340 pixels on the left gives min.x of about 0.056, and 63 of 1080 at
// the bottom gives min.y of about 0.058. The last argument turns each case name into part of the
// test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaAnchorsTest,
    ::testing::Values(
        // A tall phone with a notch and a home bar: y from 100 to 2240 at full width.
        SafeCase{
            "PortraitNotch", 1080, 2340, {0, 100, 0, 100}, {0, 100.0f / 2340}, {1, 2240.0f / 2340}},
        SafeCase{
            "LandscapeNotch", 2340, 1080, {132, 0, 0, 63}, {132.0f / 2340, 63.0f / 1080}, {1, 1}},
        SafeCase{"NoInsets", 1080, 1920, {}, {0, 0}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeAreaTest, FitsOnceAndDoesNotFollowLaterChanges) {
    engine::ui::RectTransform* rect = Fit(1080, 2340, {0, 100, 0, 100});
    const Vec2 min = rect->anchorMin(), max = rect->anchorMax();
    // Both inputs of the fit change here. The anchors are compared exactly, since nothing may
    // write them a second time.
    engine::ui::SafeArea::SetInsets({0, 300, 0, 0});
    engine::Screen::SetSize(2340, 1080);
    Frames(3);
    EXPECT_EQ(rect->anchorMin(), min);
    EXPECT_EQ(rect->anchorMax(), max);
}

// A bar that also remembers what it was told, as panels with their own bar do.
class CountingFill : public FillPanel {
public:
    int calls = 0;
    void SetFill(float fillAmount) override {
        ++calls;
        FillPanel::SetFill(fillAmount);
    }
};

using FillPanelTest = WidgetTest;

TEST_F(FillPanelTest, SetsItsImagesFillAmount) {
    CountingFill* bar = nullptr;
    engine::ui::Image* image = nullptr;
    LoadCanvas([&](Node* root) {
        Node* node = ImageBox(root, "LoadingBar", {0, 0}, {800, 60});
        image = node->GetComponent<engine::ui::Image>();
        image->SetType(engine::ui::ImageType::Filled);
        image->SetFillMethod(engine::ui::FillMethod::Horizontal);
        bar = node->AddComponent<CountingFill>();
        bar->fillImage = image;
    });
    // Calls go through a base pointer, as from code that knows only FillPanel, so the count below
    // shows that SetFill is virtual.
    FillPanel* base = bar;
    for (float amount : {0.0f, 0.25f, 1.0f}) {
        base->SetFill(amount);
        EXPECT_EQ(image->fillAmount(), amount);
    }
    EXPECT_EQ(bar->calls, 3) << "a subclass's SetFill is the one called";
    bar->fillImage = nullptr;
    base->SetFill(0.5f);  // no image: nothing to fill
    // Still the 1.0 from the loop's last pass, as the image was detached before the 0.5 was set.
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace widgets_test
