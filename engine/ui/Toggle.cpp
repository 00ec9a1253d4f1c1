/*
 * Flips an on/off value and brings the check graphic's alpha in line with it before the listeners
 * run.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        // Copied first, because the listener may clear or grow the list, which would destroy or
        // move the function while it runs.
        auto listener = listeners_[i];
        listener(on);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_ = graphic;
    ShowCheck();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowCheck() {
    if (Graphic* g = check_.Get()) g->SetAlpha(isOn_ ? 1.0f : 0.0f);
}

}  // namespace engine::ui
