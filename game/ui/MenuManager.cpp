/*
 * Sets up the game's panels and shows or hides them as level and loading events arrive. The
 * setters supply the panels, and Initialize then prepares them and registers the handlers. The
 * first success or failure after a level start decides the level and schedules one end card after
 * a delay. Finishing or restarting cancels a card still waiting and hides both end panels shortly
 * after.
 */
#include "game/ui/MenuManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/app/MainManager.h"
#include "game/gameplay/IInitializable.h"
#include "game/services/Delayer.h"

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventAction;
using Zavo::Managers::Events::EventArgs;
using Zavo::Managers::Menu::PanelManager;

// The setters only store references. They belong before Initialize, which reads the panels once to
// set them up.
void MenuManager::SetPanels(Zavo::Managers::Menu::GamePanel* game,
                            Zavo::Managers::Menu::TutorialPanel* tutorial) {
    gamePanel = game;
    tutorialPanel = tutorial;
}

void MenuManager::SetSettingsPanel(PanelManager* settings) {
    settingsPanel = settings;
}

void MenuManager::SetEndOfLevelPanels(PanelManager* fail, PanelManager* success,
                                      Zavo::Managers::Menu::LoadingPanel* loading) {
    failPanel = fail;
    successPanel = success;
    loadingPanel = loading;
}

void MenuManager::Initialize() {
    // A second run would register the handlers again, and each event would be handled twice.
    if (isInitialized) return;
    const std::array<PanelManager*, 6> panels{gamePanel.Get(),     tutorialPanel.Get(),
                                              settingsPanel.Get(), failPanel.Get(),
                                              successPanel.Get(),  loadingPanel.Get()};
    // Panels that were not supplied are null and skipped. The others are set up here even when
    // they lie outside this node's tree.
    for (PanelManager* panel : panels)
        if (panel) panel->Initialize();
    // Every initialisable component below, inactive ones included, in scene order; a panel set
    // up above is not set up twice.
    std::vector<engine::Component*> below;
    node()->GetComponentsInChildren<engine::Component>(below, /*includeInactive=*/true);
    for (engine::Component* c : below) {
        if (std::find(panels.begin(), panels.end(), c) != panels.end()) continue;
        if (auto* i = dynamic_cast<IInitializable*>(c)) i->Initialize();
    }
    // The hub and its event manager have to exist by now: isInitialized is set below either way,
    // so a later call would not register the handlers.
    if (MainManager* hub = MainManager::Instance(); hub && hub->EventManager()) {
        Zavo::Managers::Events::EventManager* bus = hub->EventManager();
        bus->Register(::EventTypes::LevelStart, EventAction::Bind<&MenuManager::LevelStart>(this));
        bus->Register(::EventTypes::LevelSuccess,
                      EventAction::Bind<&MenuManager::LevelSuccess>(this));
        bus->Register(::EventTypes::LevelFail, EventAction::Bind<&MenuManager::LevelFail>(this));
        bus->Register(::EventTypes::LevelRestart,
                      EventAction::Bind<&MenuManager::LevelRestart>(this));
        bus->Register(::EventTypes::LevelFinish,
                      EventAction::Bind<&MenuManager::LevelFinish>(this));
        bus->Register(::EventTypes::LoadSceneStart,
                      EventAction::Bind<&MenuManager::LoadingStart>(this));
        bus->Register(::EventTypes::LoadSceneFinish,
                      EventAction::Bind<&MenuManager::LoadingFinish>(this));
        bus->Register(::EventTypes::LevelLoaded,
                      EventAction::Bind<&MenuManager::LevelLoaded>(this));
    }
    isInitialized = true;
}

void MenuManager::LevelLoaded(EventArgs* args) {
    auto* loaded = dynamic_cast<Zavo::Managers::Events::LevelLoadedArgs*>(args);
    auto* hud = gamePanel.Get();
    // Without a HUD, or with arguments of another type, nothing happens; scene types other than
    // the two below leave the HUD as it is.
    if (!loaded || !hud) return;
    if (loaded->LoadSceneType == ::LoadSceneType::LevelScene)
        hud->Appear(nullptr);
    else if (loaded->LoadSceneType == ::LoadSceneType::MainMenuScene)
        hud->Disappear();
}

void MenuManager::LevelStart(EventArgs*) {
    // Both flags must be cleared here, or AcceptLevelEnd would turn down the end of the next
    // level.
    youWin = false;
    gameOver = false;
}

bool MenuManager::AcceptLevelEnd(bool& flag) {
    // The first result wins. If LevelFail has set gameOver, a LevelSuccess that follows returns
    // false here and schedules no card.
    if (youWin || gameOver) return false;
    flag = true;
    // No settings (and so no restart from there) once the level is decided.
    if (auto* hud = gamePanel.Get())
        if (engine::Node* button = hud->settingsButton.Get()) button->SetActive(false);
    return true;
}

void MenuManager::LevelFail(EventArgs*) {
    engine::Log::Info("Fail");
    if (!AcceptLevelEnd(gameOver)) return;
    const ::EditorGameSettings* settings =
        MainManager::Instance() ? MainManager::Instance()->EditorGameSettings() : nullptr;
    // Without a hub or its settings the delay is 0 and the card comes up at once. LevelSuccess
    // does the same.
    ScheduleCard(settings ? settings->failPanelAppearTime : 0, failPanel);
}

void MenuManager::LevelSuccess(EventArgs*) {
    engine::Log::Info("Success");
    if (!AcceptLevelEnd(youWin)) return;
    const ::EditorGameSettings* settings =
        MainManager::Instance() ? MainManager::Instance()->EditorGameSettings() : nullptr;
    ScheduleCard(settings ? settings->successPanelAppearTime : 0, successPanel);
}

void MenuManager::ScheduleCard(float seconds, engine::Ref<PanelManager> card) {
    // The callback holds references instead of raw pointers, since the manager, the HUD or the
    // card may be gone when the delay ends.
    engine::Ref<MenuManager> self(this);
    engine::Ref<Zavo::Managers::Menu::GamePanel> hud = gamePanel;
    // One card at a time: a level that ended without being left first gives way to the new one.
    if (pendingCard >= 0) Zavo::Utility::Delayer::CancelDelay(pendingCard);
    // The id is only known once Delay returns, and a delay of 0 shows the card inside the call.
    pendingCard = kScheduling;
    const int id = Zavo::Utility::Delayer::Delay(seconds, [self, hud, card] {
        MenuManager* menus = self.Get();
        if (!menus) return;
        // Cleared first, because the delay has fired and its id must not be cancelled later.
        menus->pendingCard = kNoCard;
        if (auto* h = hud.Get()) h->Disappear();
        if (PanelManager* c = card.Get()) c->Appear(nullptr);
    });
    // With a delay of 0 the callback has already set kNoCard, so the test fails and the used id is
    // dropped. Otherwise pendingCard is still kScheduling and takes the id. Both constants must
    // stay negative, as 0 and up count as real ids.
    if (pendingCard == kScheduling) pendingCard = id;
}

void MenuManager::LeaveLevel() {
    // Without this a card still waiting could appear after the player has left the level.
    if (pendingCard >= 0) Zavo::Utility::Delayer::CancelDelay(pendingCard);
    pendingCard = kNoCard;
    StartRoutine(PostLevelRestart());
}

void MenuManager::LevelFinish(EventArgs*) {
    LeaveLevel();
}

void MenuManager::LevelRestart(EventArgs*) {
    LeaveLevel();
}

engine::Routine MenuManager::PostLevelRestart() {
    // Waits in real time, so it also ends while the time scale is 0. The panels are looked up
    // after the wait, and one destroyed meanwhile is skipped.
    co_await engine::WaitForSecondsRealtime(0.5);
    if (PanelManager* p = failPanel.Get()) p->Disappear();
    if (PanelManager* p = successPanel.Get()) p->Disappear();
}

void MenuManager::LoadingStart(EventArgs* args) {
    // The event's arguments are passed on to the loading panel, unlike the HUD and the end cards,
    // which appear with null.
    if (auto* loading = loadingPanel.Get()) loading->Appear(args);
}

void MenuManager::LoadingFinish(EventArgs*) {
    if (auto* loading = loadingPanel.Get()) loading->Disappear();
}
