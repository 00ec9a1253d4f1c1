#pragma once
// What the end-of-level panels share: the stored level number and the bus.

#include <string>

namespace Zavo::Managers::Menu::EndOfLevel {

// The zero-based level number stored under "Level" (0 when none is stored).
int StoredLevel();
// "Level " followed by `number` in decimal.
std::string LevelCaption(int number);
// Raises SetNextLoadSceneMainMenu without a payload (nothing while the hub has no bus).
void RaiseSetNextLoadSceneMainMenu();

}  // namespace Zavo::Managers::Menu::EndOfLevel
