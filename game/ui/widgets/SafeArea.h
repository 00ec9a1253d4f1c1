#pragma once
// Fits its node into the screen's safe area (the part no notch or system bar covers) by
// setting its anchors, once, when it starts; meant for a direct child of a canvas. The insets
// come from the platform through engine::ui::SafeArea. Unlike the engine's SafeAreaFitter it
// does not follow later changes of orientation or insets.
//
//   Node* frame = engine::ui::CreateUiNode(canvasNode, "SafeFrame");
//   frame->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({0, 0});
//   frame->AddComponent<SafeArea>();

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {
class RectTransform;
}

class SafeArea : public engine::Component {
public:
    void OnStarted() override;

    engine::Vec2 fittedMinAnchor() const { return minAnchor; }
    engine::Vec2 fittedMaxAnchor() const { return maxAnchor; }

private:
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::ui::Rect safeArea;  // screen pixels, origin bottom-left
    engine::Vec2 minAnchor;
    engine::Vec2 maxAnchor;
};
