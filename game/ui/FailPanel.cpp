/*
 * Refreshes the caption at each appearance, so it follows the stored level, and turns a restart
 * press into a scene load.
 */
#include "game/ui/FailPanel.h"

#include "engine/ui/Text.h"
#include "game/events/EventRunner.h"
#include "game/ui/EndOfLevelCaption.h"

namespace Zavo::Managers::Menu {

void FailPanel::Appear(Events::EventArgs* eventArgs) {
    PanelManager::Appear(eventArgs);
    // The stored number is the zero-based level being played.
    if (engine::ui::Text* text = levelText.Get())
        text->SetText(EndOfLevel::LevelCaption(EndOfLevel::StoredLevel() + 1));
}

void FailPanel::HandleRestartButton() {
    EndOfLevel::RaiseSetNextLoadSceneMainMenu();
    Disappear();
    // With false, the loading screen raises LevelRestart once its bar is full, not LevelFinish.
    Events::EventRunner::LoadSceneStart(false);
}

}  // namespace Zavo::Managers::Menu
