/*
 * Brings the game up and swaps level scenes, as coroutines on components that sit in the
 * short-lived scenes they finally unload. The boot routine runs strictly in sequence and polls
 * each handle once a frame. The loader runs two routines side by side that share levelLoaded: Load
 * sets it, and UnloadLoaderScene waits for it before it takes the loader's scene down. What must
 * outlast a loader, such as the name of the level scene to unload next, is kept on the hub.
 */
#include "game/content/ManagerSceneLoaders.h"

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/app/MainManager.h"
#include "game/app/ZavoBehaviour.h"
#include "game/content/LevelScene.h"
#include "game/content/ManagerScene.h"
#include "game/events/EventRunner.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelInitializableCheck.h"

using Zavo::Managers::MainManager;
using namespace Zavo::Managers::Events;

void EmptySceneStart::OnStarted() {
    StartRoutine(Run());
}

engine::Routine EmptySceneStart::Run() {
    bool managerPresent = false;
    // Names are collected first, because unloading inside the loop would change the scene list
    // that the index walks.
    std::vector<std::string> others;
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
    if (MainManager* hub = MainManager::Instance()) hub->Initialize();
    // Comes last and is not awaited: this routine belongs to a component of that very scene.
    engine::SceneManager::UnloadSceneAsync(kEmptySceneName);
}

void LevelSceneLoader::OnStarted() {
    StartRoutine(Load());
    StartRoutine(UnloadLoaderScene());
}

engine::Routine LevelSceneLoader::Load() {
    MainManager* hub = MainManager::Instance();
    if (!hub) co_return;
    if (!hub->LastLoadedScene().empty())
        engine::SceneManager::UnloadSceneAsync(hub->LastLoadedScene());
    // Set only after the old name has been used above; the next loader reads it to know which
    // scene to unload.
    hub->SetLastLoadedScene(kLevelScenePath);
    engine::AsyncOperationHandle load =
        engine::SceneManager::LoadSceneAsync(kLevelScenePath, engine::LoadSceneMode::Additive);
    while (!load->isDone()) co_await engine::NextFrame();
    // No co_await follows, so LevelLoaded and StartLevel run in this same step, before the other
    // routine gets to act on the flag.
    levelLoaded = true;

    // No catalogue of level scenes yet: one level scene plays every level the DataManager holds.
    const ::DataManager* data = hub->DataManager.Get();
    const int levels = data ? static_cast<int>(data->LevelDatas.size()) : 0;
    // The arguments are local to this routine, so a listener must not keep the pointer.
    LevelLoadedArgs args(LoadSceneType::LevelScene, 0, levels, false, true, true);
    if (EventManager* bus = hub->EventManager()) bus->InvokeEvent(EventTypes::LevelLoaded, &args);
    if (!hub->GameManager()) StartLevel();
}

// Waiting for the load as well keeps LevelLoaded from being lost with this scene.
engine::Routine LevelSceneLoader::UnloadLoaderScene() {
    co_await engine::WaitForSeconds(1);
    while (!levelLoaded) co_await engine::NextFrame();
    engine::SceneManager::UnloadSceneAsync(kLevelLoaderSceneName);
    EventRunner::LoadSceneFinish();
}

void LevelSceneLoader::StartLevel() {
    if (auto* check = engine::SceneManager::FindComponent<LevelInitializableCheck>())
        check->LevelInitialized();
    Zavo::Managers::Game::ZavoBehaviour::Initialize();
    MainManager* hub = MainManager::Instance();
    const EditorGameSettings* settings = hub ? hub->EditorGameSettings() : nullptr;
    // Missing settings count as ControllerType None.
    if (!settings || settings->controllerType == Zavo::Managers::ControllerType::None) {
        EventRunner::LevelStart();
    } else if (EventManager* bus = hub->EventManager()) {
        // Held by the manager scene's hub, not by this loader, which leaves in a second.
        bus->Register(EventTypes::OnHoldStart,
                      EventAction::Keyed(hub, "DirectPlayStartGame", [](EventArgs*) {
                          EventRunner::LevelStart();
                          // Unregisters after the first hold, so that a later hold does not raise
                          // LevelStart again. The empty action carries the same owner and key as
                          // the registered one.
                          if (MainManager* h = MainManager::Instance())
                              h->EventManager()->Unregister(
                                  EventTypes::OnHoldStart,
                                  EventAction::Keyed(h, "DirectPlayStartGame", [](EventArgs*) {}));
                      }));
    }
}
