/*
 * Works out the combined alpha and gates for a single node by climbing from it towards its canvas,
 * where the canvas's own walk goes downwards.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

GroupState ResolveGroups(const Node* node) {
    GroupState state;
    for (const Node* n = node; n; n = n->parent()) {
        if (const auto* group = n->GetComponent<CanvasGroup>(); group && group->enabled()) {
            state.alpha *= group->alpha();
            state.interactable = state.interactable && group->interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            if (group->ignoreParentGroups()) break;
        }
        // Tested after the group, so a group on the canvas node itself still counts.
        if (const auto* canvas = n->GetComponent<Canvas>(); canvas && canvas->enabled()) break;
    }
    return state;
}

}  // namespace engine::ui
