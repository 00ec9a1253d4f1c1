#include "game/ui/MenuManager.h"

#include <vector>

#include "engine/core/Node.h"
#include "game/app/MainManager.h"
#include "game/gameplay/IInitializable.h"
#include "game/ui/GamePanel.h"
#include "game/ui/TutorialPanel.h"

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventAction;

void MenuManager::SetPanels(Zavo::Managers::Menu::GamePanel* game,
                            Zavo::Managers::Menu::TutorialPanel* tutorial) {
    gamePanel = game;
    tutorialPanel = tutorial;
}

void MenuManager::Initialize() {
    if (isInitialized) return;
    if (auto* p = gamePanel.Get()) p->Initialize();
    if (auto* p = tutorialPanel.Get()) p->Initialize();
    // Every initialisable component below, inactive ones included, in scene order.
    std::vector<engine::Component*> below;
    node()->GetComponentsInChildren<engine::Component>(below, /*includeInactive=*/true);
    for (engine::Component* c : below)
        if (auto* i = dynamic_cast<IInitializable*>(c)) i->Initialize();
    if (MainManager* hub = MainManager::Instance(); hub && hub->EventManager()) {
        hub->EventManager()->Register(::EventTypes::LevelStart, EventAction(this, &MenuManager::LevelStart));
        hub->EventManager()->Register(::EventTypes::LevelLoaded, EventAction(this, &MenuManager::LevelLoaded));
    }
    isInitialized = true;
}

void MenuManager::LevelStart(Zavo::Managers::Events::EventArgs*) {
    youWin = false;
    gameOver = false;
}

void MenuManager::LevelLoaded(Zavo::Managers::Events::EventArgs* args) {
    auto* loaded = dynamic_cast<Zavo::Managers::Events::LevelLoadedArgs*>(args);
    auto* hud = gamePanel.Get();
    if (!loaded || !hud) return;
    if (loaded->LoadSceneType == ::LoadSceneType::LevelScene)
        hud->Appear(nullptr);
    else if (loaded->LoadSceneType == ::LoadSceneType::MainMenuScene)
        hud->Disappear();
}
