/*
 * Writes the saved level on the level button, a stored 0 reading "1.LEVEL", and opens the info
 * card when that button is pressed.
 */
#include "game/ui/PlayMenuPanel.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/app/GamePrefs.h"
#include "game/ui/PlayMenuLevelInfoPanel.h"

void PlayMenuPanel::Initialize() {
    const int level = GamePrefs::SavedLevel();
    if (engine::ui::Text* text = LevelButtonText.Get())
        text->SetText(std::to_string(level + 1) + ".LEVEL");
}

void PlayMenuPanel::LevelButtonClick() {
    if (::PlayMenuLevelInfoPanel* info = PlayMenuLevelInfoPanel.Get()) info->Appear(nullptr);
}
