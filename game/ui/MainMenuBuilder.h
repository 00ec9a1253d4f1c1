#pragma once
// The main menu scene's content: the scene initialiser at its root (LevelInitialized starts the
// menu's panels and coin counter), the backdrop stage with its camera, and a canvas (below the
// HUD) with the Ringmerge title, the coin counter, the settings button, the level button and the
// level info card. Laid out inside the safe area: stacked on tall screens, title and button left
// of the stage on wide ones.
//
//   engine::SceneManager::Register(kMainMenuSceneName, kMainMenuScenePath, BuildMainMenuScene);
//   // once loaded:
//   engine::SceneManager::FindComponent<LevelInitializableCheck>()->LevelInitialized();
//
// Named nodes for scripts: PlayMenuPanel, LevelButton, PlayMenuLevelInfoPanel, PlayButton,
// PlayMenuInfoCloseButton, MenuSettingsButton, MenuTitle, MenuCurrencyText0.

namespace engine {
class Scene;
}

inline constexpr int kMainMenuSortOrder = 5;  // under the HUD canvas (10) and its overlays

void BuildMainMenuScene(engine::Scene& scene);
