// Level files: any text either loads or is refused with one-line messages, and a level that
// loads writes out as text that loads back to the same level.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/DataAsset.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "tests/fuzz/support/ReportChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::AssetReport report("Level.json");
    std::optional<nlohmann::json> json = engine::ParseJson(text, report);
    std::optional<LevelData> level = json ? LevelDataLoader::Read(*json, report) : std::nullopt;
    fuzz::CheckReport(report);
    if (!level) {
        fuzz::Check(report.HasErrors(), "a refused level says why");
        return 0;
    }
    const std::string written = LevelDataLoader::Write(*level);
    engine::AssetReport again("Level.json");
    std::optional<nlohmann::json> reparsed = engine::ParseJson(written, again);
    fuzz::Check(reparsed.has_value(), "a written level is valid JSON");
    std::optional<LevelData> back = LevelDataLoader::Read(*reparsed, again);
    fuzz::Check(back.has_value(), "a written level loads");
    fuzz::Check(LevelDataLoader::Write(*back) == written, "a level survives a save unchanged");
    return 0;
}
