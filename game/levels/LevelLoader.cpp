/*
 * Runs scene loads and the loader scene's own removal as routines spread over frames. OnStarted
 * hands control to the catalogue; LoadLevel starts an asynchronous load and polls it once a frame
 * until the callback can run.
 */
#include "game/levels/LevelLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/app/MainManager.h"
#include "game/events/EventRunner.h"
#include "game/levels/LevelManager.h"

namespace Zavo::Managers::Scene {

void LevelLoader::OnStarted() {
    if (levelManager)
        levelManager->Initialize();
    else
        engine::Log::Error("LevelLoader: no level catalogue; nothing to load");
}

void LevelLoader::LoadLevel(const Zavo::Utility::SceneReference& levelScene,
                            engine::LoadSceneMode mode, std::function<void()> callback) {
    // An unregistered scene ends here, and the callback is never run.
    if (!engine::SceneManager::IsRegistered(levelScene.ScenePath())) {
        engine::Log::Error("LevelLoader: no scene '" + levelScene.ScenePath() + "' to load");
        return;
    }
    engine::AsyncOperationHandle load =
        engine::SceneManager::LoadSceneAsync(levelScene.ScenePath(), mode);
    engine::Component* host = MainManager::Instance();
    // Without a hub the loader runs the routine itself.
    if (!host) host = this;
    // Both are moved into the routine's own parameters, since it outlives this call.
    host->StartRoutine(LoadRoutine(std::move(load), std::move(callback)));
}

engine::Routine LevelLoader::LoadRoutine(engine::AsyncOperationHandle load,
                                         std::function<void()> callback) {
    while (!load->isDone()) co_await engine::NextFrame();
    if (callback) callback();
}

void LevelLoader::UnloadLevel() {
    StartRoutine(UnloadRoutine());
}

engine::Routine LevelLoader::UnloadRoutine() {
    co_await engine::WaitForSeconds(1);
    // This loader's own scene: a later loader scene may already be on its way in.
    engine::SceneManager::UnloadSceneAsync(node()->scene());
    // The unload is only requested above, not awaited, so this event does not mean that the scene
    // is already gone.
    Events::EventRunner::LoadSceneFinish();
}

}  // namespace Zavo::Managers::Scene
