#pragma once
// Which kind of scene the level loader brought in: the main menu or a level.

enum class LoadSceneType { MainMenuScene = 0, LevelScene = 1 };

// "MainMenuScene" / "LevelScene"; "Unknown" otherwise.
const char* LoadSceneTypeName(LoadSceneType type);
