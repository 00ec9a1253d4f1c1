#pragma once
// The base of every screen of the UI: a component on a node with a CanvasGroup that fades the
// node in and out on unscaled time (so panels keep fading while the settings panel holds the
// time scale at 0). A panel takes touches only when fully shown: its group's interactable and
// blocks-raycasts flags turn on once alpha reaches 1 and off as soon as it starts to hide.
//
//   class WinPanel : public Zavo::Managers::Menu::PanelManager {
//       void Initialize() override { PanelManager::Initialize(); ... }   // base first
//   };
//   panel->appearTime = 0.3f;  panel->disappearTime = 0.2f;
//   panel->Initialize();
//   panel->Appear(nullptr);    // activates the node; the first fade step runs here
//   panel->Disappear();        // fades out, then deactivates the node
//
// The fade continues from the alpha the panel has now. A time of 0 or less (or not a number)
// completes the fade in one step. Fade routines belong to the panel: deactivating its node
// stops them.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/events/EventArgs.h"

#include "engine/ui/CanvasGroup.h"

namespace Zavo::Managers::Menu {

class PanelManager : public engine::Component {
public:
    // Fade-in time from alpha 0 to 1 and fade-out time from 1 to 0, seconds of unscaled time.
    float appearTime = 0;
    float disappearTime = 0;

    // Takes the canvas group of the panel's own node (turning its touch flags off unless the
    // panel is fully shown); subclasses call it first.
    virtual void Initialize();
    // Shows the panel with a fade-in; the payload is for subclasses (the base ignores it).
    virtual void Appear(Events::EventArgs* eventArgs);
    // Hides the panel with a fade-out, then deactivates its node; nothing when already inactive.
    virtual void Disappear();

    engine::Routine AppearRoutine();
    engine::Routine DisappearRoutine();

    engine::ui::CanvasGroup* panelCanvasGroup() const { return canvasGroup.Get(); }
    bool fading() const { return appearDisappearRoutine.IsRunning(); }

private:
    void StopAppearDisappearRoutine();
    // The group, taken now if Initialize has not run; null (logged) when the node has none.
    engine::ui::CanvasGroup* Group(const char* operation);

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::RoutineHandle appearDisappearRoutine;
};

}  // namespace Zavo::Managers::Menu
