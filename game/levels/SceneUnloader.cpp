/*
 * Takes the game from whatever scenes are loaded at launch to the manager scene, then starts the
 * hub. The work runs as a routine that checks each load or unload once per frame.
 */
#include "game/levels/SceneUnloader.h"

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/app/MainManager.h"
#include "game/levels/SceneNames.h"

namespace Zavo::Managers::Scene {

void SceneUnloader::OnStarted() {
    StartRoutine(Run());
}

engine::Routine SceneUnloader::Run() {
    bool managerPresent = false;
    std::vector<std::string> others;
    // Names are gathered before anything is unloaded, since unloading during the walk would shift
    // the scene indices.
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        const std::string& name = engine::SceneManager::GetSceneAt(i)->name();
        if (name == kEmptySceneName) continue;
        if (name == kManagerSceneName) {
            managerPresent = true;
            continue;
        }
        others.push_back(name);
    }
    for (const std::string& name : others) {
        engine::AsyncOperationHandle unload = engine::SceneManager::UnloadSceneAsync(name);
        while (!unload->isDone()) co_await engine::NextFrame();
    }
    if (!managerPresent) {
        engine::AsyncOperationHandle load = engine::SceneManager::LoadSceneAsync(
            kManagerSceneName, engine::LoadSceneMode::Additive);
        while (!load->isDone()) co_await engine::NextFrame();
    }
    // Looked up only now, when the manager scene has finished loading.
    if (MainManager* hub = MainManager::Instance()) hub->Initialize();
    // Left until last because this routine belongs to that scene.
    engine::SceneManager::UnloadSceneAsync(kEmptySceneName);
}

}  // namespace Zavo::Managers::Scene
