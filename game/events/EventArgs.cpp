/*
 * Turns event payloads into text for traces. Each AppendFields override passes its fields to the
 * Append overload chosen by type, and AppendName writes the lead-in before every value. Text is
 * added to the caller's string, which is not cleared: CurrencyArgs(0, 10, true) adds "
 * currencyId=0 changeAmount=10 addIncrementally=true".
 */
#include "game/events/EventArgs.h"

#include <cstdio>
#include <cstdlib>

namespace Zavo::Managers::Events {

namespace {

void AppendName(std::string& out, const char* name) {
    out += ' ';
    out += name;
    out += '=';
}

void Append(std::string& out, const char* name, bool value) {
    AppendName(out, name);
    out += value ? "true" : "false";
}

void Append(std::string& out, const char* name, int value) {
    AppendName(out, name);
    out += std::to_string(value);
}

// Shortest form that reads back to the same float ("0.5", "2", "1e-05").
void Append(std::string& out, const char* name, float value) {
    AppendName(out, name);
    char buffer[32];
    // Nine significant digits identify any float, so the loop can stop there. 16777216 fails at 6
    // and 7 digits ("1.677722e+07" reads back as 16777220) and passes at 8. NaN equals nothing, so
    // it keeps the text of the last pass.
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    out += buffer;
}

}  // namespace

void BoolArgs::AppendFields(std::string& out) const {
    Append(out, "value", value);
}

void IntArgs::AppendFields(std::string& out) const {
    Append(out, "value", value);
}

void FloatArgs::AppendFields(std::string& out) const {
    Append(out, "value", value);
}

void CurrencyArgs::AppendFields(std::string& out) const {
    Append(out, "currencyId", currencyId);
    Append(out, "changeAmount", changeAmount);
    Append(out, "addIncrementally", addIncrementally);
}

void LevelLoadedArgs::AppendFields(std::string& out) const {
    // A scoped enum converts to none of the Append overloads, so the name is written by hand.
    AppendName(out, "LoadSceneType");
    out += LoadSceneTypeName(LoadSceneType);
    Append(out, "tutorialLevelCount", tutorialLevelCount);
    Append(out, "totalLevelCount", totalLevelCount);
    Append(out, "shuffle", shuffle);
    Append(out, "sceneMode", sceneMode);
    Append(out, "useManagerSceneLightSettings", useManagerSceneLightSettings);
}

void Vector3Args::AppendFields(std::string& out) const {
    Append(out, "x", x);
    Append(out, "y", y);
    Append(out, "z", z);
}

}  // namespace Zavo::Managers::Events

const char* LoadSceneTypeName(LoadSceneType type) {
    switch (type) {
        case LoadSceneType::MainMenuScene:
            return "MainMenuScene";
        case LoadSceneType::LevelScene:
            return "LevelScene";
    }
    return "Unknown";
}
