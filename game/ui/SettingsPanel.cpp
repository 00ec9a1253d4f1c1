/*
 * Runs the settings overlay between its toggles, the game's clock and the event bus. Initialize
 * loads the stored choices into the toggles and subscribes Open to the bus; from then on each
 * toggle's callback writes its change straight back to the owner of that setting. Open and Exit
 * are a pair: one eases the time scale to 0 and raises OnPause, the other eases it to 1 and raises
 * OnResume. The managers are looked up through the hub at each use, so without a hub those steps
 * are skipped.
 */
#include "game/ui/SettingsPanel.h"

#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/app/MainManager.h"
#include "game/events/EventRunner.h"
#include "game/levels/SceneLoadCheck.h"
#include "game/services/SettingsManager.h"
#include "game/services/TimeManager.h"
#include "game/ui/widgets/ZavoToggle.h"
#include "game/visuals/RingSymbols.h"

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventAction;

namespace {

Zavo::Managers::Events::EventManager* Bus() {
    MainManager* hub = MainManager::Instance();
    return hub ? hub->EventManager() : nullptr;
}

Zavo::Managers::SettingsManager* Settings() {
    MainManager* hub = MainManager::Instance();
    return hub ? hub->SettingsManager() : nullptr;
}

void Raise(EventTypes type, Zavo::Managers::Events::EventArgs* args = nullptr) {
    if (auto* bus = Bus()) bus->InvokeEvent(type, args);
}

// The main menu until the player pressed play, or when nothing says otherwise.
bool OverALevel() {
    MainManager* hub = MainManager::Instance();
    const SceneLoadCheck* check = hub ? hub->SceneLoadCheck.Get() : nullptr;
    return check && check->NextLoadSceneType == LoadSceneType::LevelScene;
}

void SetAllActive(const std::vector<engine::Ref<engine::Node>>& nodes, bool active) {
    for (const auto& ref : nodes)
        if (engine::Node* n = ref.Get()) n->SetActive(active);
}

}  // namespace

void SettingsPanel::SetAuthored(const Authored& parts) {
    animator = parts.animator;
    soundToggle = parts.soundToggle;
    musicToggle = parts.musicToggle;
    vibToggle = parts.vibToggle;
    symbolsToggle = parts.symbolsToggle;
    // Replaces the earlier list, turning the builder's raw pointers into Refs that SetAllActive
    // checks before each use.
    mainSceneOpenObjects.assign(parts.mainSceneOpenObjects.begin(),
                                parts.mainSceneOpenObjects.end());
    levelOpenObjects.assign(parts.levelOpenObjects.begin(), parts.levelOpenObjects.end());
    note = parts.note;
    noteText = parts.noteText;
}

void SettingsPanel::Initialize() {
    PanelManager::Initialize();
    if (const Zavo::Managers::SettingsManager* settings = Settings()) {
        if (ZavoToggle* t = soundToggle.Get())
            t->Setup(settings->SoundFx(), [this](bool on) { OnSoundChange(on); });
        if (ZavoToggle* t = musicToggle.Get())
            t->Setup(settings->Music(), [this](bool on) { OnMusicChange(on); });
        if (ZavoToggle* t = vibToggle.Get())
            t->Setup(settings->VibOn(), [this](bool on) { OnVibrationChange(on); });
    }
    // Stands outside the settings check because this choice comes from RingSymbols, so the toggle
    // is set up even without a settings manager.
    if (ZavoToggle* t = symbolsToggle.Get())
        t->Setup(RingSymbols::Shown(), [this](bool on) { OnSymbolsChange(on); });
    // Registered once for the whole run, whoever initialises the panel a second time.
    if (listening) return;
    if (auto* bus = Bus()) {
        bus->Register(EventTypes::SettingsPanelOpenCall,
                      EventAction::Bind<&SettingsPanel::Open>(this));
        // Set only once a bus was found, so a call made without one leaves a later call free to
        // register.
        listening = true;
    }
}

void SettingsPanel::Open() {
    const bool level = OverALevel();
    // The rows are chosen at every opening, before the fade starts, since the same panel serves
    // both the menu and the levels.
    SetAllActive(mainSceneOpenObjects, !level);
    SetAllActive(levelOpenObjects, level);
    // Exit leaves the note as it is, so one left open last time is cleared here.
    if (engine::Node* n = note.Get()) n->SetActive(false);
    Appear(nullptr);
    if (engine::ui::UiAnimator* a = animator.Get()) a->Play("Open");
    TimeManager::SetTime(0, kTimeEaseSeconds, engine::Ease::OutCirc);
    Raise(EventTypes::OnPause);
}

void SettingsPanel::Exit() {
    Disappear();
    if (engine::ui::UiAnimator* a = animator.Get()) a->Play("Close");
    TimeManager::SetTime(1, kTimeEaseSeconds, engine::Ease::OutCirc);
    Raise(EventTypes::OnResume);
}

void SettingsPanel::OnSoundChange(bool value) {
    if (auto* settings = Settings()) settings->SetSoundFx(value);
}

void SettingsPanel::OnMusicChange(bool value) {
    if (auto* settings = Settings()) settings->SetMusic(value);
}

void SettingsPanel::OnVibrationChange(bool value) {
    if (auto* settings = Settings()) settings->ChangeVib(value);
    // The payload lives on this stack frame, so a handler that needs the value later must copy it
    // rather than keep the pointer.
    Zavo::Managers::Events::BoolArgs args(value);
    Raise(EventTypes::VibrationChange, &args);
}

void SettingsPanel::OnSymbolsChange(bool value) {
    RingSymbols::SetShown(value);
}

void SettingsPanel::Restart() {
    Raise(EventTypes::OnRestartClick);
    Zavo::Managers::Events::EventRunner::LoadSceneStart(false);
    // Closing is part of restarting: Exit brings the time scale back from 0 to 1 and raises
    // OnResume after the load has been requested.
    Exit();
}

void SettingsPanel::Privacy() {
    ShowNote(kPrivacyNote);
}

void SettingsPanel::Rating() {
    ShowNote(kRatingNote);
}

void SettingsPanel::ShowNote(const char* text) {
    if (engine::ui::Text* t = noteText.Get()) t->SetText(text);
    if (engine::Node* n = note.Get()) n->SetActive(true);
}

bool SettingsPanel::noteShown() const {
    // Reads the note's own flag, not the panel's, so it can stay true after closing until the next
    // Open.
    const engine::Node* n = note.Get();
    return n && n->activeSelf();
}
