/*
 * Gives the end-of-level panels their level number, caption text and main-menu event; the caption
 * prints its number unchanged, so a caller showing one-based levels adds one to StoredLevel.
 */
#include "game/ui/EndOfLevelCaption.h"

#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"

namespace Zavo::Managers::Menu::EndOfLevel {

int StoredLevel() {
    return GamePrefs::SavedLevel();
}

std::string LevelCaption(int number) {
    return "Level " + std::to_string(number);
}

void RaiseSetNextLoadSceneMainMenu() {
    MainManager* hub = MainManager::Instance();
    if (Events::EventManager* bus = hub ? hub->EventManager() : nullptr)
        bus->InvokeEvent(::EventTypes::SetNextLoadSceneMainMenu);
}

}  // namespace Zavo::Managers::Menu::EndOfLevel
