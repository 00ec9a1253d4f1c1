#pragma once
// Global switches of the game, authored in assets/Managers/EditorGameSettings.json:
//
//   { "controllerType": "None", "startFromGameScene": false, "ActivateDebugger": false,
//     "failPanelAppearTime": 1.0, "successPanelAppearTime": 1.0 }
//
//   engine::AssetReport report;
//   auto settings = LoadEditorGameSettings(report);   // empty, with the problems in report

#include <optional>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"
#include "game/app/ControllerType.h"

class EditorGameSettings {
public:
    Zavo::Managers::ControllerType controllerType = Zavo::Managers::ControllerType::None;
    bool startFromGameScene = false;
    bool ActivateDebugger = false;
    float failPanelAppearTime = 0;     // seconds between LevelFail and the fail panel
    float successPanelAppearTime = 0;  // seconds between LevelSuccess and the win panel
};

void ReadEditorGameSettings(const engine::JsonReader& json, EditorGameSettings& out);

// From the resource folder "Managers".
std::optional<EditorGameSettings> LoadEditorGameSettings(engine::AssetReport& report);
