#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Click() {
    if (!IsInteractable()) return;
    // A listener may add or clear listeners; those run from the next click on.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        auto listener = listeners_[i];
        listener();
    }
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine::ui
