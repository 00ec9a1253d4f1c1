#pragma once
// The scenes the game registers, by name and path. The level catalogue names its level scenes
// by path ("Scenes/Levels/Level1", ... one per level file, in assets/Managers/LevelManager.json).

inline constexpr const char* kEmptySceneName = "EmptyScene";
inline constexpr const char* kManagerSceneName = "ManagerScene";
inline constexpr const char* kLevelLoaderSceneName = "LevelLoaderScene";
inline constexpr const char* kMainMenuSceneName = "MainMenuScene";
inline constexpr const char* kMainMenuScenePath = "Scenes/MainMenuScene";
// Level scenes are "Scenes/Levels/" + the level file's name without ".json".
inline constexpr const char* kLevelScenesFolder = "Scenes/Levels/";
