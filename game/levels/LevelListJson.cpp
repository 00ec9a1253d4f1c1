/*
 * Converts the level order to and from its stored JSON text. Decoding runs from syntax to shape to
 * size to single entries and stops at the first failure, turning the shared report into one error
 * line. Repeated indices and an empty array are accepted.
 */
#include "game/levels/LevelListJson.h"

#include "engine/assets/DataAsset.h"

namespace {

// The first problem of the report, without a file name: the caller knows which value it read.
std::string FirstProblem(const engine::AssetReport& report) {
    for (const engine::AssetProblem& p : report.problems()) {
        // Warnings do not make decoding fail, so they must not be given as its cause.
        if (p.warning) continue;
        return p.path.empty() ? p.text : p.path + ": " + p.text;
    }
    return {};
}

}  // namespace

bool DecodeLevelList(std::string_view json, std::vector<int>& out, std::string& error) {
    engine::AssetReport report;
    std::optional<nlohmann::json> document = engine::ParseJson(json, report);
    if (!document) {
        error = FirstProblem(report);
        return false;
    }
    const engine::JsonReader root(*document, report);
    if (!root.ExpectObject()) {
        error = FirstProblem(report);
        return false;
    }
    for (auto it = document->begin(); it != document->end(); ++it) {
        if (it.key() != "levels") {
            // Recorded through the reader, so that the message picked up next carries the member's
            // path.
            root[it.key()].Error("unexpected member: the level order holds only \"levels\"");
            error = FirstProblem(report);
            return false;
        }
    }
    const engine::JsonReader levels = root["levels"];
    if (!levels.ExpectArray()) {
        error = FirstProblem(report);
        return false;
    }
    // Checked before the reserve, so an oversized array is refused before memory is set aside for
    // it; exactly 100000 entries still pass.
    if (levels.value()->size() > kMaxLevelListSize) {
        levels.Error("holds " + std::to_string(levels.value()->size()) + " entries, more than " +
                     std::to_string(kMaxLevelListSize));
        error = FirstProblem(report);
        return false;
    }
    std::vector<int> decoded;
    decoded.reserve(levels.value()->size());
    for (size_t i = 0; i < levels.value()->size(); ++i) {
        int index = 0;
        if (!levels[i].ReadInt(index, 0, kMaxLevelIndex)) {
            error = FirstProblem(report);
            return false;
        }
        decoded.push_back(index);
    }
    // Handed over only once every entry has passed, so a bad last entry cannot leave a partial
    // order in `out`.
    out = std::move(decoded);
    error.clear();
    return true;
}

std::string EncodeLevelList(const std::vector<int>& levels) {
    std::string text = "{\"levels\":[";
    for (size_t i = 0; i < levels.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(levels[i]);
    }
    text += "]}";
    return text;
}
