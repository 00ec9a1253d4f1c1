#pragma once
// Fixture for the game's widgets: the UI test scene (a canvas, frames through the real frame
// loop) plus taps aimed at a node and the game's time scale put back after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace widgets_test {

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using engine::ui::test::kFrame;

class WidgetTest : public engine::ui::test::UiTest {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        UiTest::TearDown();
    }

    static Vec2 CentreOf(const Node* node) {
        return node->GetComponent<engine::ui::RectTransform>()->screenRect().center();
    }
    static void TapOn(const Node* node) { Tap(CentreOf(node)); }
    // A fixed-size image at an offset from the parent's centre.
    static Node* ImageBox(Node* parent, const std::string& name, Vec2 at, Vec2 size) {
        Node* n = engine::ui::test::Box(parent, name, at, size);
        n->AddComponent<engine::ui::Image>("solid");
        return n;
    }
    // Whole frames covering `seconds`.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

// Error lines written while it lives.
struct ErrorLines {
    std::vector<std::string> lines;
    engine::ScopedLogSink sink{[this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) lines.emplace_back(line);
    }};
};

}  // namespace widgets_test
