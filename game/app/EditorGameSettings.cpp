/*
 * Fills the game's global settings from a JSON data asset, checking each field by itself so that
 * one bad value does not stop the rest from being read.
 */
#include "game/app/EditorGameSettings.h"

#include "engine/assets/AssetPaths.h"
#include "engine/assets/DataAsset.h"

void ReadEditorGameSettings(const engine::JsonReader& json, EditorGameSettings& out) {
    if (!json.ExpectObject()) return;
    // The number read is cast straight to the enum, so the name list must keep the enum's order:
    // Swipe sits at index 3 and has value 3.
    int controller = 0;
    if (json["controllerType"].ReadName(controller, Zavo::Managers::ControllerTypeNames(),
                                        "a controller type name"))
        out.controllerType = static_cast<Zavo::Managers::ControllerType>(controller);
    json["startFromGameScene"].ReadBool(out.startFromGameScene);
    json["ActivateDebugger"].ReadBool(out.ActivateDebugger);
    // Read into temporaries, so a negative time such as -0.5 is reported and the value already in
    // out stays; 0 is accepted.
    float fail = 0, success = 0;
    if (json["failPanelAppearTime"].ReadFloat(fail)) {
        if (fail < 0)
            json["failPanelAppearTime"].Expected("a non-negative number of seconds");
        else
            out.failPanelAppearTime = fail;
    }
    if (json["successPanelAppearTime"].ReadFloat(success)) {
        if (success < 0)
            json["successPanelAppearTime"].Expected("a non-negative number of seconds");
        else
            out.successPanelAppearTime = success;
    }
    json.WarnUnknownFields({"controllerType", "startFromGameScene", "ActivateDebugger",
                            "failPanelAppearTime", "successPanelAppearTime"});
}

std::optional<EditorGameSettings> LoadEditorGameSettings(engine::AssetReport& report) {
    return engine::LoadDataAsset<EditorGameSettings>(
        engine::ResourceFolder("Managers").FileOf("EditorGameSettings"), ReadEditorGameSettings,
        report);
}
