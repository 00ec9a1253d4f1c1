#pragma once
// The short "level complete" card at the start of the win reward: fades in, plays its particle
// bursts, punches its button and fades out after the time the event carries (game time).

#include <vector>

#include "engine/core/Object.h"
#include "engine/timer/Timer.h"
#include "game/gameplay/IInitializable.h"
#include "game/ui/PanelManager.h"

namespace engine::ui {
class UiParticleBurst;
}
class ZavoButton;

namespace Zavo::Managers::Menu {

class WinGameInfoPanel : public PanelManager, public IInitializable {
public:
    std::vector<engine::Ref<engine::ui::UiParticleBurst>> ParticeImages;
    engine::Ref<::ZavoButton> ZavoButton;

    void Initialize() override;
    void Open(Events::EventArgs* args);
    void OnLevelLoaded(Events::EventArgs* args);

private:
    engine::Timer closeTimer;
};

}  // namespace Zavo::Managers::Menu
