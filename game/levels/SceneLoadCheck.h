#pragma once
// Which kind of scene the level loader brings in next: the main menu or the current level.
// The main menu's play button turns it to LevelScene for the rest of the run, so the menu shows
// once per launch.
//
//   hub->SceneLoadCheck.Set(node->AddComponent<SceneLoadCheck>());   // start value: MainMenuScene
//   sceneLoadCheck->Initialize();                                     // by the hub at start-up

#include "engine/core/Component.h"
#include "game/events/EventArgs.h"
#include "game/events/LoadSceneType.h"

class SceneLoadCheck : public engine::Component {
public:
    LoadSceneType NextLoadSceneType = LoadSceneType::MainMenuScene;

    // Registers PlayButtonClick and SetNextLoadSceneMainMenu, for the whole run.
    void Initialize();
    // The player pressed play in the main menu: levels from now on, and the loading panel starts.
    void PlayButtonClick(Zavo::Managers::Events::EventArgs* args);
    // Kept as an event the panels raise; the menu is shown once per launch, so it changes nothing.
    void SetNextLoadSceneMainMenu(Zavo::Managers::Events::EventArgs* args);
    // Reloads the current level through the loading panel.
    void LevelRestart();
};
