/*
 * Runs the win card from two events: one opens it, the other hides it when a level loads. Opening
 * also starts a timer that hides the card again.
 */
#include "game/ui/WinGameInfoPanel.h"

#include "engine/ui/UiParticleBurst.h"
#include "game/app/MainManager.h"
#include "game/ui/widgets/ZavoButton.h"

namespace Zavo::Managers::Menu {

using Events::EventAction;

void WinGameInfoPanel::Initialize() {
    PanelManager::Initialize();
    MainManager* hub = MainManager::Instance();
    if (!hub || !hub->EventManager()) return;
    hub->EventManager()->Register(::EventTypes::LevelLoaded,
                                  EventAction::Bind<&WinGameInfoPanel::OnLevelLoaded>(this));
    hub->EventManager()->Register(::EventTypes::WinGameInfoPanelOpen,
                                  EventAction::Bind<&WinGameInfoPanel::Open>(this));
}

void WinGameInfoPanel::OnLevelLoaded(Events::EventArgs*) { Disappear(); }

void WinGameInfoPanel::Open(Events::EventArgs* args) {
    Appear(nullptr);
    // Each burst emits at most 24 particles: a capacity of 10 gives 10, a capacity of 100 gives
    // 24.
    for (auto& burst : ParticeImages)
        if (engine::ui::UiParticleBurst* b = burst.Get()) b->Emit(b->capacity() > 24 ? 24 : static_cast<int>(b->capacity()));
    if (::ZavoButton* button = ZavoButton.Get()) button->OnClick();
    auto* seconds = dynamic_cast<Events::FloatArgs*>(args);
    // The earlier timer goes first, or reopening would let it close the new showing early. Without
    // FloatArgs the delay is 1.
    closeTimer.Dispose();
    closeTimer = engine::Timer::After(seconds ? seconds->value : 1.0, [this] { Disappear(); }).BindTo(this);
}

}  // namespace Zavo::Managers::Menu
