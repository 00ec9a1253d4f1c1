#pragma once
// What every way of running the game does before its first frame: load the data assets, pick the
// level asked for, open the saved-progress store, seed the random generator, put the frame
// systems in place and register the scenes.
//
//   GameContent content;
//   if (!automation::PrepareGame(options, /*windowed=*/false, content, err)) return 1;
//   engine::SceneManager::LoadScene(FirstSceneName(options));

#include <cstdio>
#include <string>

#include "game/automation/AutomationOptions.h"
#include "game/content/ManagerScene.h"

namespace automation {

// Tweens, timers, the primary pointer and the UI in the frame loop; once per process (a second pointer
// system would latch every frame twice and lose presses).
void InstallFrameSystems();

// False after one message per problem on `err` (bad level file, missing level, store that cannot
// be opened, broken data assets).
bool PrepareGame(const AutomationOptions& options, bool windowed, GameContent& content,
                 std::FILE* err);

// The scene a run starts with: the game's empty start scene, or the UI gallery.
const char* FirstSceneName(const AutomationOptions& options);

// Prints "ringmerge: message" and returns the exit code for bad input, 1.
int Fail(std::FILE* err, const std::string& message);

}  // namespace automation
