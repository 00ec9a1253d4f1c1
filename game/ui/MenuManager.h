#pragma once
// Owns the manager scene's fixed panels: initialises them once (the HUD, the control hint, then
// every initialisable component below it, such as the stage row and the tutorial hint holder) and
// shows or hides the HUD as scenes load. The hub finds it at start-up and initialises it after the
// currencies and settings (so its handlers follow theirs).
//
// The end-of-level, settings and loading panels join through the same references once they exist;
// until then their slots stay empty and the sequence leaves them out.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/app/MenuStartup.h"
#include "game/events/EventArgs.h"

#include "game/ui/GamePanel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/TutorialPanel.h"

class MenuManager : public engine::Component, public Zavo::Managers::MenuStartup {
public:
    Zavo::Managers::Menu::GamePanel* GamePanel() const { return gamePanel.Get(); }
    Zavo::Managers::Menu::PanelManager* FailPanel() const { return failPanel.Get(); }
    Zavo::Managers::Menu::PanelManager* SuccessPanel() const { return successPanel.Get(); }

    // Authoring, by the manager scene's builder.
    void SetPanels(Zavo::Managers::Menu::GamePanel* game, Zavo::Managers::Menu::TutorialPanel* tutorial);

    void Initialize() override;
    bool initialized() const { return isInitialized; }

    void LevelStart(Zavo::Managers::Events::EventArgs* args);
    void LevelLoaded(Zavo::Managers::Events::EventArgs* args);

    bool youWin = false;
    bool gameOver = false;

private:
    engine::Ref<Zavo::Managers::Menu::GamePanel> gamePanel;
    engine::Ref<Zavo::Managers::Menu::TutorialPanel> tutorialPanel;
    engine::Ref<Zavo::Managers::Menu::PanelManager> failPanel;
    engine::Ref<Zavo::Managers::Menu::PanelManager> successPanel;
    bool isInitialized = false;
};
