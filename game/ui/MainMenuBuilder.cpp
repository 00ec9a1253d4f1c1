#include "game/ui/MainMenuBuilder.h"

#include "engine/core/Scene.h"
#include "game/gameplay/LevelInitializableCheck.h"

void BuildMainMenuScene(engine::Scene& scene) {
    scene.CreateNode("MainMenu")->AddComponent<LevelInitializableCheck>();
}
