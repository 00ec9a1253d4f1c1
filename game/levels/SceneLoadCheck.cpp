/*
 * Connects menu events to scene loading: Initialize subscribes to the hub's event manager, and a
 * play click or a restart starts the loading panel.
 */
#include "game/levels/SceneLoadCheck.h"

#include "game/app/MainManager.h"
#include "game/events/EventRunner.h"

using Zavo::Managers::MainManager;
using namespace Zavo::Managers::Events;

void SceneLoadCheck::Initialize() {
    MainManager* hub = MainManager::Instance();
    EventManager* bus = hub ? hub->EventManager() : nullptr;
    // Nothing is registered without an event manager, so the hub must have one before this runs.
    if (!bus) return;
    bus->Register(EventTypes::PlayButtonClick,
                  EventAction::Bind<&SceneLoadCheck::PlayButtonClick>(this));
    bus->Register(EventTypes::SetNextLoadSceneMainMenu,
                  EventAction::Bind<&SceneLoadCheck::SetNextLoadSceneMainMenu>(this));
}

void SceneLoadCheck::PlayButtonClick(EventArgs*) {
    // Set before the load starts, because LevelManager reads it to choose between menu and level.
    NextLoadSceneType = LoadSceneType::LevelScene;
    EventRunner::LoadSceneStart(false);
}

void SceneLoadCheck::SetNextLoadSceneMainMenu(EventArgs*) {}

void SceneLoadCheck::LevelRestart() {
    EventRunner::LoadSceneStart(false);
}
