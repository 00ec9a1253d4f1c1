#pragma once
// The level scene: the level initialiser with the registry and every gameplay system below it,
// a row of stage parents, the merge area with its platforms and collider, the ground, the
// drop-preview marker and the main camera framing a portrait phone screen.
//
//   engine::SceneManager::Register(kLevelSceneName, "Scenes/LevelScene", BuildLevelScene);
//   // after LevelLoaded:
//   engine::SceneManager::FindComponent<LevelInitializableCheck>()->LevelInitialized();
//
// The stage row has room for at least kMinStageParents stages, and for the longest level the
// hub's DataManager holds.

#include <string>

namespace engine {
class Scene;
}
struct LevelData;

inline constexpr const char* kLevelSceneName = "LevelScene";

namespace LevelSceneLayout {
inline constexpr int kMinStageParents = 4;
inline constexpr float kStageSpacing = 20;  // world x between neighbouring stages
inline constexpr int kMergePlatforms = 7;
inline constexpr float kMergeDistance = 0.74f;
inline constexpr float kMergeAreaZ = -3.2f;      // in front of the board, towards the camera
inline constexpr float kMergePlatformY = 0.15f;  // rings resting on a platform clear its top
inline constexpr float kTrayMargin = 0.12f;      // the tray's rim around the platforms
}  // namespace LevelSceneLayout

// The level the hub's DataManager picks from the stored "Level", framed for every level it holds.
void BuildLevelScene(engine::Scene& scene);
// One level scene of the catalogue: a root named `name` holding `level`, framed for it alone.
// The DataManager hands this level to whoever asks for the level being played.
void BuildLevelSceneFor(engine::Scene& scene, const std::string& name, const LevelData& level);
