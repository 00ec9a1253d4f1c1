/*
 * Keeps a widget's tint in step with its state. Every state change ends in ApplyLook, except
 * disabling, after which OnEnabled applies the look; disabled wins over pressed.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyLook();
}

bool Selectable::IsInteractable() const {
    return interactable_ && node() && ResolveGroups(node()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The graphic being let go would otherwise keep the tint of its last state.
    if (Graphic* old = target_.Get()) old->SetTint(Color::White());
    target_ = graphic;
    ApplyLook();
}

void Selectable::SetColors(const SelectableColors& colors) {
    colors_ = colors;
    ApplyLook();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    ApplyLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::OnEnabled() {
    if (!target_) SetTargetGraphic(node()->GetComponent<Graphic>());
    ApplyLook();
}

void Selectable::OnDisabled() { pressed_ = false; }

void Selectable::OnUpdate() {
    // Nothing here is told when a group above changes, so the resolved state is compared with the
    // one last shown.
    if (IsInteractable() != shownInteractable_) ApplyLook();
}

void Selectable::ApplyLook() {
    shownInteractable_ = IsInteractable();
    Graphic* g = target_.Get();
    if (!g) return;
    g->SetTint(!shownInteractable_ ? colors_.disabled : pressed_ ? colors_.pressed : colors_.normal);
}

}  // namespace engine::ui
