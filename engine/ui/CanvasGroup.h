#pragma once
// Fades and gates a whole subtree: alpha multiplies down the tree; a group that is not
// interactable disables every widget below it; one that does not block raycasts lets presses
// fall through to whatever lies beneath (another canvas, or the board).
//
//   auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
//   group->SetAlpha(0);  group->SetInteractable(false);  group->SetBlocksRaycasts(false);
//   engine::Tween::Fade(group, 1, 0.25f).SetTimeMode(engine::TimeMode::Unscaled);

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // Stops the walk up the tree: groups above this one do not apply below it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the enabled groups from a node up to its canvas say, multiplied and and-ed together.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState ResolveGroups(const Node* node);

}  // namespace engine::ui
