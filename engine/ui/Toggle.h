#pragma once
// An on/off switch. A click flips it; the check graphic shows while it is on.
//
//   auto* sound = node->AddComponent<engine::ui::Toggle>();
//   sound->SetCheckGraphic(knob);
//   sound->AddListener([](bool on) { SetSound(on); });
//   sound->SetIsOnWithoutNotify(saved);       // no listener runs

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    // Calls the listeners when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* checkGraphic() const { return check_.Get(); }
    // Shown (alpha 1) while on, hidden (alpha 0) while off.
    void SetCheckGraphic(Graphic* graphic);

    void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    void OnPointerClick(const PointerEvent& e) override;

private:
    void ShowCheck();

    bool isOn_ = false;
    Ref<Graphic> check_;
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine::ui
