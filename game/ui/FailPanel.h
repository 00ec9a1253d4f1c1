#pragma once
// The level-failed card: shows "Level N" for the level just lost and restarts it from its
// restart button (RestartButton in the built layout).
//
//   failPanel->Appear(nullptr);        // fades in, caption from the stored level number
//   failPanel->HandleRestartButton();  // fades out and starts the reload of the same level

#include "engine/core/Object.h"
#include "game/ui/PanelManager.h"

namespace engine::ui {
class Text;
}

namespace Zavo::Managers::Menu {

class FailPanel : public PanelManager {
public:
    void Appear(Events::EventArgs* eventArgs) override;
    void HandleRestartButton();

    // Authoring, by the layout builder.
    void SetLevelText(engine::ui::Text* text) { levelText = text; }

private:
    engine::Ref<engine::ui::Text> levelText;
};

}  // namespace Zavo::Managers::Menu
