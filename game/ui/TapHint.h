#pragma once
// The tutorial's hand hint: a hand whose fingertip rests on the centre of the hint's rectangle,
// pressing down again and again while a ring pulses out under the fingertip. The loop starts
// from its beginning each time the hint is shown, and runs on unscaled time.
//
//   engine::Node* hand = BuildTapHint(hud);   // the "TutorialHand" node, centred on its anchor
//   hand->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(point);
//   hand->SetActive(true);

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
namespace ui {
class UiAnimator;
}
}  // namespace engine

class TapHint : public engine::Component {
public:
    static constexpr const char* kLoopState = "Tap";

    engine::Ref<engine::ui::UiAnimator> animator;

    void OnEnabled() override;

private:
    void PlayLoop();
};

// Builds the hint under `parent`, anchored at its bottom-left corner, inactive.
engine::Node* BuildTapHint(engine::Node* parent);
