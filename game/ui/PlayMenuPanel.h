#pragma once
// The main menu's front: the level button with the next level's number ("N.LEVEL"); pressing it
// opens the level info card. Started by the main menu scene's initialiser once the scene is in.
//
//   auto* menu = node->AddComponent<PlayMenuPanel>();
//   menu->LevelButtonText = label;
//   menu->PlayMenuLevelInfoPanel = infoPanel;
//   button->AddListener([menu] { menu->LevelButtonClick(); });   // the builder binds it

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/IInitializable.h"

namespace engine::ui {
class Text;
}
class PlayMenuLevelInfoPanel;

class PlayMenuPanel : public engine::Component, public IInitializable {
public:
    engine::Ref<engine::ui::Text> LevelButtonText;
    engine::Ref<::PlayMenuLevelInfoPanel> PlayMenuLevelInfoPanel;

    // Shows the stored level number, counted from 1, on the level button.
    void Initialize() override;
    void LevelButtonClick();
};
