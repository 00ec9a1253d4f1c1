#pragma once
// The settings overlay: sound, music, vibration and ring-symbol switches, the level's restart
// button and, in the main menu, the privacy and rating buttons. Opening it eases the game's time
// scale to 0 (panel fade, animation and button punches run on unscaled time, so they play on);
// closing eases it back to 1. SettingsPanelOpenCall (the settings buttons) opens it.
//
//   SettingsPanel* settings = BuildSettingsPanel(hudCanvas);   // see SettingsPanelBuilder.h
//   settings->Initialize();    // once, by the menu manager; toggles from the settings manager
//   settings->Open();          // what SettingsPanelOpenCall does
//
// Which rows show follows the next-load switch: a level (LevelScene) hides the main-menu-only
// rows and shows the level's own (restart); the main menu does the opposite.

#include <vector>

#include "engine/core/Object.h"
#include "game/gameplay/IInitializable.h"
#include "game/ui/PanelManager.h"

namespace engine {
class Node;
namespace ui {
class Text;
class UiAnimator;
}  // namespace ui
}  // namespace engine
class ZavoToggle;

class SettingsPanel : public Zavo::Managers::Menu::PanelManager, public IInitializable {
public:
    static constexpr const char* kPrivacyNote =
        "Ringmerge keeps your progress on this device. It collects nothing.";
    static constexpr const char* kRatingNote = "Thank you for playing Ringmerge!";
    static constexpr float kTimeEaseSeconds = 0.3f;

    // What the builder made.
    struct Authored {
        engine::ui::UiAnimator* animator = nullptr;  // with the states "Open" and "Close"
        ZavoToggle* soundToggle = nullptr;
        ZavoToggle* musicToggle = nullptr;
        ZavoToggle* vibToggle = nullptr;
        ZavoToggle* symbolsToggle = nullptr;
        std::vector<engine::Node*> mainSceneOpenObjects;  // shown only over the main menu
        std::vector<engine::Node*> levelOpenObjects;      // shown only over a level
        engine::Node* note = nullptr;                     // the privacy / rating note
        engine::ui::Text* noteText = nullptr;
    };
    void SetAuthored(const Authored& parts);

    // Sets the toggles from the settings manager (symbols: RingSymbols) and listens for
    // SettingsPanelOpenCall. A second call only sets the toggles again.
    void Initialize() override;
    void Open();
    void Exit();
    void OnSoundChange(bool value);
    void OnMusicChange(bool value);
    void OnVibrationChange(bool value);
    // Shows or hides every ring's symbol, and keeps the choice.
    void OnSymbolsChange(bool value);
    // Reloads the current level through the loading panel and closes.
    void Restart();
    // Show a short note in the panel: what the game keeps, and a thank-you.
    void Privacy();
    void Rating();

    bool noteShown() const;

private:
    void ShowNote(const char* text);

    engine::Ref<engine::ui::UiAnimator> animator;
    engine::Ref<ZavoToggle> soundToggle;
    engine::Ref<ZavoToggle> musicToggle;
    engine::Ref<ZavoToggle> vibToggle;
    engine::Ref<ZavoToggle> symbolsToggle;
    std::vector<engine::Ref<engine::Node>> mainSceneOpenObjects;
    std::vector<engine::Ref<engine::Node>> levelOpenObjects;
    engine::Ref<engine::Node> note;
    engine::Ref<engine::ui::Text> noteText;
    bool listening = false;
};
