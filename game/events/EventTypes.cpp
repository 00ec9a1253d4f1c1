/*
 * Gives event types their trace names from a table indexed by the enumerator's value.
 */
#include "game/events/EventTypes.h"

#include <array>

namespace {

// Entries must follow the enumerators' values. An extra name does not compile, but a forgotten one
// only leaves an empty view at the end.
constexpr std::array<std::string_view, kEventTypesCount> kNames = {
    "LevelStart",
    "LevelFail",
    "LevelSuccess",
    "LevelFinish",
    "LevelRestart",
    "LoadSceneStart",
    "LoadSceneFinish",
    "ProgressChange",
    "VibrationChange",
    "CurrencyEarned",
    "CurrencySpent",
    "BoughtItem",
    "LevelLoaded",
    "OnStationary",
    "OnHoldStart",
    "OnHoldFinish",
    "OnPause",
    "OnResume",
    "OnRestartClick",
    "PlayButtonClick",
    "SetNextLoadSceneMainMenu",
    "SettingsPanelOpenCall",
    "StageCompleted",
    "MergeMovingObject",
    "GetNewStage",
    "SelectMovingObject",
    "WinGameInfoPanelOpen",
    "PreLevelSuccess",
};

}  // namespace

std::string_view EventTypeName(EventTypes type) {
    // A negative value becomes a huge index, so one comparison covers both ends.
    auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}
