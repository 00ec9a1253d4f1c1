#pragma once
// A tab bar: each tab has a page, a push button and a highlighted look of that button. Showing
// a tab hides the others, highlights its button (which stops taking presses) and slides its
// page in from the side: from the right for a tab to the right of the one shown last, else from
// the left. The second tab shows when the group starts.
//
//   auto* tabs = bar->AddComponent<TabGroup>();
//   tabs->tabButtons = {{shopPage, shopButton, shopActive}, {mapPage, mapButton, mapActive}};
//   shopButton->GetComponent<engine::ui::Button>()->AddListener(
//       [tabs] { tabs->ActiveButtonControl(0); });
//
// The slide runs on game time. Pages are placed by their anchored position.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

struct tabButtonList {
    engine::Ref<engine::Node> TabPanel;      // the tab's page (a rectangle node)
    engine::Ref<engine::Node> Button;        // carries the tab's push button
    engine::Ref<engine::Node> ActiveButton;  // the highlighted look of the tab's button
};

class TabGroup : public engine::Component {
public:
    std::vector<tabButtonList> tabButtons;
    float fadeTime = 0.5f;     // slide-in time of a page, seconds
    float panelOffset = 5000;  // horizontal distance a page slides in from

    // Shows tab `control`; an index outside the tabs is logged and changes nothing.
    void ActiveButtonControl(int control);

    int shownTab() const { return currentPanelIndex; }
    bool sliding() const { return slide.IsActive(); }

    void OnStarted() override { ActiveButtonControl(1); }

private:
    int currentPanelIndex = 0;
    engine::Tween slide;  // the page sliding in now; a new slide replaces it
};
