#pragma once
// The UI toolkit's living example: every kind of element on one screen, built the way the
// game's panels are built. `ringmerge --gallery` (with --headless for a screenshot, or
// ?gallery=1 in the browser) opens it; CI compares its screenshot with a reference.
//
//   RegisterUiGalleryScene();
//   engine::SceneManager::LoadScene(kUiGallerySceneName);
//
// Named nodes for scripts: GalleryTitle, GalleryButton (a click sends coins flying to
// GalleryCoins), GalleryDisabledButton, GalleryToggleOn, GalleryToggleOff, GallerySlider,
// GalleryParagraph.

namespace engine {
class Scene;
}

inline constexpr const char* kUiGallerySceneName = "UiGalleryScene";

void RegisterUiGalleryScene();
void BuildUiGallery(engine::Scene& scene);
