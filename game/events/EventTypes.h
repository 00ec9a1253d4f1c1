#pragma once
// Every event the game's parts raise on the bus, and their names for traces.
//
//   MainManager::Instance()->EventManager()->InvokeEvent(EventTypes::LevelStart, &args);
//   EventTypeName(EventTypes::LevelStart)   // "LevelStart"

#include <cstddef>
#include <string_view>

enum class EventTypes {
    LevelStart = 0,
    LevelFail = 1,
    LevelSuccess = 2,
    LevelFinish = 3,
    LevelRestart = 4,
    LoadSceneStart = 5,
    LoadSceneFinish = 6,
    ProgressChange = 7,
    VibrationChange = 8,
    CurrencyEarned = 9,
    CurrencySpent = 10,
    BoughtItem = 11,
    LevelLoaded = 12,
    OnStationary = 13,
    OnHoldStart = 14,
    OnHoldFinish = 15,
    OnPause = 16,
    OnResume = 17,
    OnRestartClick = 18,
    PlayButtonClick = 19,
    SetNextLoadSceneMainMenu = 20,
    SettingsPanelOpenCall = 21,
    StageCompleted = 22,
    MergeMovingObject = 23,
    GetNewStage = 24,
    SelectMovingObject = 25,
    WinGameInfoPanelOpen = 26,
    PreLevelSuccess = 27,
};

// Values run from 0 without gaps, so the bus keeps its table as an array.
inline constexpr std::size_t kEventTypesCount = 28;

// The enumerator's name; "Unknown" for a value outside the table.
std::string_view EventTypeName(EventTypes type);
