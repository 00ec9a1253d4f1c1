#pragma once
// The level-won card: shows "Level N" for the level just won and goes on from its continue
// button (NextButton in the built layout).
//
//   winPanel->Appear(nullptr);     // fades in; the stored level number has already advanced
//   winPanel->HandleNextLevel();   // fades out and starts loading the next level

#include "engine/core/Object.h"
#include "game/ui/PanelManager.h"

namespace engine::ui {
class Text;
}

namespace Zavo::Managers::Menu {

class WinPanel : public PanelManager {
public:
    void Appear(Events::EventArgs* eventArgs) override;
    void HandleNextLevel();

    // Authoring, by the layout builder.
    void SetLevelText(engine::ui::Text* text) { levelText = text; }

private:
    engine::Ref<engine::ui::Text> levelText;
};

}  // namespace Zavo::Managers::Menu
