/*
 * Shows the hint for the configured controller type over a loaded level and hides it when play
 * starts. Initialize turns on one hint node; the events then switch the whole panel node on and
 * off.
 */
#include "game/ui/TutorialPanel.h"

#include "engine/core/Node.h"
#include "game/app/MainManager.h"

namespace Zavo::Managers::Menu {

using Events::EventAction;

void TutorialPanel::Initialize() {
    PanelManager::Initialize();
    MainManager* hub = MainManager::Instance();
    if (hub && hub->EventManager()) {
        hub->EventManager()->Register(::EventTypes::LevelStart,
                                      EventAction::Bind<&TutorialPanel::OnLevelStart>(this));
        hub->EventManager()->Register(::EventTypes::LevelLoaded,
                                      EventAction::Bind<&TutorialPanel::OpenCheckTutorial>(this));
    }
    const ::EditorGameSettings* settings = hub ? hub->EditorGameSettings() : nullptr;
    const int type = settings ? static_cast<int>(settings->controllerType) : 0;
    // Type 0 means no hint; type n uses entry n - 1, and a type past the end of the list shows
    // none.
    tutorialId = type - 1;
    if (type != 0 && tutorialId < static_cast<int>(tutorialPanels.size()))
        if (engine::Node* hint = tutorialPanels[static_cast<size_t>(tutorialId)].Get()) hint->SetActive(true);
    Appear(nullptr);
}

void TutorialPanel::OnLevelStart(Events::EventArgs*) { node()->SetActive(false); }

// Args of another kind are ignored, and scene types other than these two leave the panel as it
// was.
void TutorialPanel::OpenCheckTutorial(Events::EventArgs* args) {
    auto* loaded = dynamic_cast<Events::LevelLoadedArgs*>(args);
    if (!loaded) return;
    if (loaded->LoadSceneType == ::LoadSceneType::LevelScene)
        node()->SetActive(true);
    else if (loaded->LoadSceneType == ::LoadSceneType::MainMenuScene)
        node()->SetActive(false);
}

}  // namespace Zavo::Managers::Menu
