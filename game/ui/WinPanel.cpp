#include "game/ui/WinPanel.h"

#include "engine/ui/Text.h"
#include "game/events/EventRunner.h"
#include "game/ui/EndOfLevelCaption.h"

namespace Zavo::Managers::Menu {

void WinPanel::Appear(Events::EventArgs* eventArgs) {
    PanelManager::Appear(eventArgs);
    // The level progression has already advanced the stored number past the level just won,
    // so it is that level's one-based number.
    if (engine::ui::Text* text = levelText.Get())
        text->SetText(EndOfLevel::LevelCaption(EndOfLevel::StoredLevel()));
}

void WinPanel::HandleNextLevel() {
    EndOfLevel::RaiseSetNextLoadSceneMainMenu();
    Disappear();
    Events::EventRunner::LoadSceneStart(true);
}

}  // namespace Zavo::Managers::Menu
