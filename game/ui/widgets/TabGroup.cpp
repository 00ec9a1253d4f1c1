/*
 * Shows a tab by resetting all of them, then switching the chosen one on and sliding its page in.
 * The index of the last shown tab picks the slide's side, so it is overwritten only at the end.
 */
#include "game/ui/widgets/TabGroup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool on) {
    if (engine::Node* n = node.Get()) n->SetActive(on);
}

void SetButtonInteractable(const engine::Ref<engine::Node>& node, bool on) {
    if (engine::Node* n = node.Get())
        if (auto* button = n->GetComponent<engine::ui::Button>()) button->SetInteractable(on);
}

}  // namespace

void TabGroup::ActiveButtonControl(int control) {
    // A group that starts with fewer than two tabs also ends here, since starting asks for tab 1.
    if (control < 0 || control >= static_cast<int>(tabButtons.size())) {
        engine::Log::Error("TabGroup '" + node()->name() + "': no tab " + std::to_string(control) +
                           " to show (it has " + std::to_string(tabButtons.size()) + ")");
        return;
    }
    for (const tabButtonList& tab : tabButtons) {
        SetActive(tab.ActiveButton, false);
        SetButtonInteractable(tab.Button, true);
        SetActive(tab.TabPanel, false);
    }
    const tabButtonList& chosen = tabButtons[static_cast<size_t>(control)];
    SetActive(chosen.ActiveButton, true);
    SetButtonInteractable(chosen.Button, false);
    SetActive(chosen.TabPanel, true);

    engine::Node* page = chosen.TabPanel.Get();
    auto* rect = page ? page->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect) {
        // The old slide's page may be left part-way; its next showing sets its position afresh.
        if (slide) slide.Kill(/*complete=*/false);
        // With the default offset, going from tab 0 to 1 starts at 5000 and going back at -5000.
        // Showing the same tab again also starts at -5000.
        const float from = control > currentPanelIndex ? panelOffset : -panelOffset;
        rect->SetAnchoredPosition({from, 0});
        slide = engine::Tween::AnchorPos(rect, {0, 0}, fadeTime).SetEase(engine::Ease::InOutQuint);
    } else {
        engine::Log::Error("TabGroup '" + node()->name() + "': tab " + std::to_string(control) +
                           " has no page with a RectTransform to slide in");
    }
    currentPanelIndex = control;
}
