#pragma once
// A manager scene with a bare hub (its bus, no managers), for UI tests that raise or hear bus
// events, plus whatever else `build` puts in the scene. The saved progress starts empty.
//
//   MainManager* hub = nullptr;
//   LoadHubScene(settings, hub, [&](engine::Scene& s) { ... });
//   Frames(1);   // the hub starts with the scene

#include <functional>
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/MemoryStore.h"
#include "game/app/EditorGameSettings.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"

namespace ui_test {

inline void LoadHubScene(const EditorGameSettings& settings, Zavo::Managers::MainManager*& hub,
                         std::function<void(engine::Scene&)> build = {}) {
    Zavo::Managers::MainManager::ResetStartupForTests();
    GamePrefs::Use(std::make_unique<engine::MemoryStore>());
    // The hub's start-up ends by loading the level loader; an empty one keeps the test's scenes.
    engine::SceneManager::Register("LevelLoaderScene", "Scenes/LevelLoaderScene", [](engine::Scene&) {});
    engine::SceneManager::Register("ManagerScene", "Scenes/ManagerScene",
                                   [&settings, &hub, build](engine::Scene& s) {
                                       hub = s.CreateNode("Managers")
                                                 ->AddComponent<Zavo::Managers::MainManager>();
                                       hub->SetEditorGameSettings(&settings);
                                       if (build) build(s);
                                   });
    engine::SceneManager::LoadScene("ManagerScene", engine::LoadSceneMode::Additive);
}

}  // namespace ui_test
