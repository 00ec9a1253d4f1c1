#pragma once
// A push button: clicks (press and release over it) call the listeners in the order added.
//
//   Node* play = engine::ui::CreateUiNode(panel, "PlayButton");
//   play->AddComponent<engine::ui::Image>("button");
//   auto* button = play->AddComponent<engine::ui::Button>();
//   button->AddListener([] { StartLevel(); });

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // What a click does; also for code and scripts that press the button.
    void Click();

    void OnPointerClick(const PointerEvent& e) override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine::ui
