#pragma once
// The part of the screen no notch, rounded corner or system bar covers. Platforms report the
// insets (the browser shell reads the page's safe-area insets; desktop and headless runs take
// `--safe-area L,T,R,B`); a SafeAreaFitter keeps a full-screen rectangle inside them.
//
//   engine::ui::SafeArea::SetInsets({0, 132, 0, 102});      // pixels: left, top, right, bottom
//   Node* frame = engine::ui::CreateUiNode(canvasNode, "SafeFrame");
//   frame->AddComponent<engine::ui::SafeAreaFitter>();      // children lay out inside it

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
    bool operator==(const SafeAreaInsets&) const = default;
};

class SafeArea {
public:
    static SafeAreaInsets insets() { return insets_; }
    // Negative insets count as 0.
    static void SetInsets(SafeAreaInsets insets);
    // The safe rectangle of a screen of this size, in pixels; insets larger than the screen
    // leave an empty rectangle at its centre rather than a negative one.
    static Rect ScreenRect(int screenWidth, int screenHeight);

private:
    static inline SafeAreaInsets insets_;
};

// Sets its RectTransform's anchors to the safe rectangle; meant for a direct child of a canvas
// (whose rectangle is the whole screen). Follows changes of the insets and of the screen size.
class SafeAreaFitter : public Component {
public:
    void OnEnabled() override { Fit(); }
    void OnLateUpdate() override { Fit(); }
    void Fit();

private:
    SafeAreaInsets fitted_{-1, -1, -1, -1};
    int width_ = 0, height_ = 0;
};

}  // namespace engine::ui
