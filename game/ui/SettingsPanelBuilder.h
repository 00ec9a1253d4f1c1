#pragma once
// Builds the settings overlay under a canvas (the manager scene's HUD canvas): a dimmed screen
// (a press on it closes the panel), a card with the title, the close button, four round switches
// (sound, music, vibration, ring symbols), the level's restart button and, over the main menu
// only, the privacy and rating buttons with the note they show. The panel's node starts inactive;
// place it above the HUD's panels and below the loading panel.
//
//   SettingsPanel* settings = BuildSettingsPanel(canvasNode);
//
// Named nodes for scripts: SettingsPanel, SettingsCloseButton, SoundToggle, MusicToggle,
// VibrationToggle, SymbolsToggle, SettingsRestartButton, SettingsPrivacyButton,
// SettingsRatingButton, SettingsNoteText.

namespace engine {
class Node;
}
class SettingsPanel;

SettingsPanel* BuildSettingsPanel(engine::Node* canvas);
