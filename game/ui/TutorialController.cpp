/*
 * Hides the nodes listed in AllObject when LevelLoaded arrives, skipping empty references; the
 * listener is registered with automatic removal, so nothing here takes it off again.
 */
#include "game/ui/TutorialController.h"

#include "engine/core/Node.h"
#include "game/app/MainManager.h"

void TutorialController::Initialize() {
    if (auto* hub = Zavo::Managers::MainManager::Instance(); hub && hub->EventManager())
        hub->EventManager()->Register(
            ::EventTypes::LevelLoaded,
            Zavo::Managers::Events::EventAction::Bind<&TutorialController::OnLevelLoaded>(this),
            /*autoUnregister=*/true);
}

void TutorialController::OnLevelLoaded(Zavo::Managers::Events::EventArgs*) {
    for (auto& n : AllObject)
        if (engine::Node* node = n.Get()) node->SetActive(false);
}
