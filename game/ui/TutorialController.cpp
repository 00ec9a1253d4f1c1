#include "game/ui/TutorialController.h"

#include "engine/core/Node.h"
#include "game/app/MainManager.h"

void TutorialController::Initialize() {
    if (auto* hub = Zavo::Managers::MainManager::Instance(); hub && hub->EventManager())
        hub->EventManager()->Register(
            ::EventTypes::LevelLoaded,
            Zavo::Managers::Events::EventAction(this, &TutorialController::OnLevelLoaded),
            /*autoUnregister=*/true);
}

void TutorialController::OnLevelLoaded(Zavo::Managers::Events::EventArgs*) {
    for (auto& n : AllObject)
        if (engine::Node* node = n.Get()) node->SetActive(false);
}
