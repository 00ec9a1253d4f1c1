#pragma once
// The control hint shown over a freshly loaded level until the level starts: one hint node per
// controller type (Tap, HoldDown, Swipe, Swerve, HorizontalSwerve), the authored type's shown.

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PanelManager.h"

namespace engine {
class Node;
}

namespace Zavo::Managers::Menu {

class TutorialPanel : public PanelManager {
public:
    std::vector<engine::Ref<engine::Node>> tutorialPanels;

    void Initialize() override;
    void OpenCheckTutorial(Events::EventArgs* args);
    void OnLevelStart(Events::EventArgs* args);

private:
    int tutorialId = -1;
};

}  // namespace Zavo::Managers::Menu
