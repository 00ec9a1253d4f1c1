/*
 * Passes a level through the authoring layout and back, so that what comes out is what the
 * editor's own GetObject and SetData make of it. The file version loads, converts, writes and, if
 * asked, judges the result, stopping at the first step that fails.
 */
#include "game/gameplay/authoring/AuthorRoundTrip.h"

#include "engine/assets/AssetReport.h"
#include "engine/core/FileWrite.h"
#include "game/gameplay/authoring/AuthoringLayout.h"
#include "game/gameplay/authoring/AuthoringVerdict.h"
#include "game/gameplay/data/LevelDataLoader.h"

bool AuthorRoundTrip(const LevelData& in, LevelData& out, std::string& message) {
    // TargetLevelData is a pointer to a mutable level, so the layout reads from a copy and `in`
    // stays const.
    LevelData source = in;
    AuthoringLayout layout(source.LevelStartInfos.size());
    LevelCreator& creator = layout.creator();
    creator.TargetLevelData = &source;
    if (!creator.GetObject()) {
        message = "the level could not be built into the authoring layout (see the log above)";
        return false;
    }
    // SetData replaces only the stages; starting from a copy carries over the other fields.
    out = in;
    creator.TargetLevelData = &out;
    return creator.SetData();
}

bool WriteLevelFile(const std::filesystem::path& file, const LevelData& level,
                    std::string& message) {
    std::string why;
    if (!engine::WriteWholeFile(file, LevelDataLoader::Write(level), why)) {
        message = "cannot write level file '" + file.string() + "': " + why;
        return false;
    }
    return true;
}

bool AuthorRoundTrip(const std::filesystem::path& in, const std::filesystem::path& out,
                     std::string& message, std::string* verdict) {
    engine::AssetReport report;
    std::optional<LevelData> level = LevelDataLoader::Load(in, report);
    message = report.Text();
    if (!level) return false;
    LevelData written;
    std::string error;
    if (!AuthorRoundTrip(*level, written, error) || !WriteLevelFile(out, written, error)) {
        // The error goes on a new line after any loader warnings.
        message += (message.empty() ? "" : "\n") + error;
        return false;
    }
    if (verdict) *verdict = AuthoringVerdict(written);
    return true;
}
