#pragma once
// Owns the manager scene's fixed panels and drives them from the level events: the HUD while a
// level plays, the fail or win card a moment after the level ends, the loading screen while the
// next scene loads, and the end-of-level cards hidden again once a reload has begun. The hub
// finds it at start-up and initialises it after the currencies and settings (so its handlers
// follow theirs) and before the level progression (so the win card is scheduled before the
// stored level number advances).
//
//   menus->SetPanels(game, tutorial);
//   menus->SetSettingsPanel(settings);
//   menus->SetEndOfLevelPanels(fail, win, loading);
//
// A level ends once: the first LevelFail or LevelSuccess after a LevelStart wins, the other is
// only logged. A card still waiting to appear when the level is left (LevelFinish or
// LevelRestart) is called off, so it never shows over the next level.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/app/MenuStartup.h"
#include "game/events/EventArgs.h"
#include "game/ui/GamePanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/TutorialPanel.h"

class MenuManager : public engine::Component, public Zavo::Managers::MenuStartup {
public:
    Zavo::Managers::Menu::GamePanel* GamePanel() const { return gamePanel.Get(); }
    Zavo::Managers::Menu::PanelManager* FailPanel() const { return failPanel.Get(); }
    Zavo::Managers::Menu::PanelManager* SuccessPanel() const { return successPanel.Get(); }
    Zavo::Managers::Menu::LoadingPanel* LoadingPanel() const { return loadingPanel.Get(); }
    Zavo::Managers::Menu::PanelManager* SettingsPanel() const { return settingsPanel.Get(); }

    // Authoring, by the manager scene's builders.
    void SetPanels(Zavo::Managers::Menu::GamePanel* game,
                   Zavo::Managers::Menu::TutorialPanel* tutorial);
    void SetSettingsPanel(Zavo::Managers::Menu::PanelManager* settings);
    void SetEndOfLevelPanels(Zavo::Managers::Menu::PanelManager* fail,
                             Zavo::Managers::Menu::PanelManager* success,
                             Zavo::Managers::Menu::LoadingPanel* loading);

    void Initialize() override;
    bool initialized() const { return isInitialized; }

    // Bus handlers.
    void LevelLoaded(Zavo::Managers::Events::EventArgs* args);
    void LevelStart(Zavo::Managers::Events::EventArgs* args);
    void LevelFail(Zavo::Managers::Events::EventArgs* args);
    void LevelSuccess(Zavo::Managers::Events::EventArgs* args);
    void LevelFinish(Zavo::Managers::Events::EventArgs* args);
    void LevelRestart(Zavo::Managers::Events::EventArgs* args);
    void LoadingStart(Zavo::Managers::Events::EventArgs* args);
    void LoadingFinish(Zavo::Managers::Events::EventArgs* args);

    // Half a second of real time after a reload began, hides both end-of-level cards.
    engine::Routine PostLevelRestart();

    bool youWin = false;
    bool gameOver = false;
    // Whether an end-of-level card is scheduled and not yet shown.
    bool cardPending() const { return pendingCard >= 0; }

private:
    // The shared steps of LevelFail and LevelSuccess; false when the level had already ended.
    bool AcceptLevelEnd(bool& flag);
    void ScheduleCard(float seconds, engine::Ref<Zavo::Managers::Menu::PanelManager> card);
    void LeaveLevel();

    engine::Ref<Zavo::Managers::Menu::GamePanel> gamePanel;
    engine::Ref<Zavo::Managers::Menu::TutorialPanel> tutorialPanel;
    engine::Ref<Zavo::Managers::Menu::LoadingPanel> loadingPanel;
    engine::Ref<Zavo::Managers::Menu::PanelManager> settingsPanel;
    engine::Ref<Zavo::Managers::Menu::PanelManager> failPanel;
    engine::Ref<Zavo::Managers::Menu::PanelManager> successPanel;
    bool isInitialized = false;
    static constexpr int kNoCard = -1;
    static constexpr int kScheduling = -2;
    int pendingCard = kNoCard;  // the Delayer id of the scheduled card
};
