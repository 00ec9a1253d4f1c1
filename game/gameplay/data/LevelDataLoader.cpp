/*
 * Turns level JSON into LevelData and back into text. Load and Read both hand ReadInto to the
 * engine's asset helpers, and ReadInto walks from stages to pillars to ring colours, adding to one
 * shared report. It carries on after a bad value where it can, so one run can show several
 * problems. Array sizes are checked before their entries are read, the ring total of the level
 * only after all stages. Write uses the same field names, so a saved level goes back through the
 * same checks.
 */
#include "game/gameplay/data/LevelDataLoader.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/assets/DataAsset.h"

namespace {

constexpr const char* kColourExpected =
    "a colour name (BlueObject, GreenObject, OrangeObject, PurpleObject, RedObject, "
    "TurquoiseObject or YellowObject)";

// Skips the first entry of the name table, None, so a level file cannot name it as a ring. An
// index into this list is therefore one below the ObjectType number: RedObject is at 4 here and is
// ObjectType 5.
std::vector<std::string_view> ColourNames() {
    return {kObjectTypeNames.begin() + 1, kObjectTypeNames.end()};
}

void ReadTemplateReference(const engine::JsonReader& json, engine::TemplateReference& out) {
    // A missing field and an explicit null both leave `out` as the caller made it, which is how an
    // empty reference is read.
    if (!json.Exists() || json.value()->is_null()) return;
    if (!json.value()->is_string()) {
        json.Expected("a template name or null");
        return;
    }
    out.name = json.value()->get<std::string>();
}

// An array longer than `limit` is refused before any of it is read.
bool WithinLimit(const engine::JsonReader& json, size_t limit, const char* what) {
    // Only the size is judged here: a missing value or one that is not an array passes, and
    // exactly `limit` entries are still allowed.
    if (!json.Exists() || !json.value()->is_array() || json.value()->size() <= limit) return true;
    json.Error("holds " + std::to_string(json.value()->size()) + " " + what + ", more than the " +
               std::to_string(limit) + " a level may have");
    return false;
}

void ReadSpawnInfo(const engine::JsonReader& json, SpawnInfo& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"SpawnPosition", "PillorLimit", "ObjectTypes"});
    json["SpawnPosition"].ReadVec3(out.SpawnPosition);
    // limitOk and typesOk remember whether each field was read properly, so the comparison of the
    // two at the end never works with a half-read value.
    bool limitOk = json["PillorLimit"].ReadInt(out.PillorLimit, 0);
    if (limitOk && out.PillorLimit > LevelDataLoader::kMaxPillarLimit) {
        json["PillorLimit"].Error("expected at most " +
                                  std::to_string(LevelDataLoader::kMaxPillarLimit) +
                                  " rings per pillar, found " + std::to_string(out.PillorLimit));
        limitOk = false;
    }
    // The order matters: ExpectArray must succeed before the size is looked at, and ForEach runs
    // only when both checks pass.
    engine::JsonReader types = json["ObjectTypes"];
    bool typesOk =
        types.ExpectArray() && WithinLimit(types, LevelDataLoader::kMaxRingsPerPillar, "rings");
    if (typesOk) {
        types.ForEach([&](const engine::JsonReader& colour, size_t) {
            int index = -1;
            if (colour.ReadName(index, ColourNames(), kColourExpected)) {
                // Adds back the one that ColourNames took off by leaving out None.
                out.ObjectTypes.push_back(static_cast<ObjectType>(index + 1));
            } else {
                // The loop goes on after a bad name, so several wrong colours in one pillar are
                // reported together. The good ones are still added to `out`.
                typesOk = false;
            }
        });
    }
    // value() is used only when the array was read in full; otherwise the count stays 0 and no
    // warning follows.
    size_t rings = typesOk ? types.value()->size() : 0;
    // Over-filled pillars are legal: the extra rings stand above the top and the pillar takes no
    // more until it has room. Rarely what a designer meant, so say so.
    if (limitOk && typesOk && rings > static_cast<size_t>(out.PillorLimit)) {
        types.Warning("holds " + std::to_string(rings) + " rings, more than its PillorLimit of " +
                      std::to_string(out.PillorLimit) + "; the extra rings stand above the top");
    }
}

// Stages that can never be completed are legal data, but worth one line.
void WarnIfStageCannotComplete(const engine::JsonReader& json, const LevelStartInfo& stage) {
    // Counts are taken over the whole stage, not per pillar, because rings from different pillars
    // meet in the merge area. The ordered map lists the colours in number order, so the message is
    // the same on each run.
    std::map<int, int> counts;
    for (const SpawnInfo& s : stage.SpawnInfos) {
        for (ObjectType t : s.ObjectTypes) ++counts[static_cast<int>(t)];
    }
    if (counts.empty()) {
        json.Warning("the stage has no rings, so it can never be completed");
        return;
    }
    std::string odd;
    for (auto [colour, count] : counts) {
        // Rings leave in threes: 6 of a colour pass, while 7 would leave one over and are listed
        // with their count.
        if (count % 3 == 0) continue;
        if (!odd.empty()) odd += ", ";
        odd += std::string(ObjectTypeName(static_cast<ObjectType>(colour))) + " " +
               std::to_string(count);
    }
    if (!odd.empty()) {
        json.Warning("colour counts are not multiples of three (" + odd +
                     "), so the stage can never be completed");
    }
}

// The shortest text that reads back as the same float, so a level survives any number of saves.
std::string Number(float v) {
    // JSON reads "-0" back as the integer 0: write the zero every load gives.
    if (v == 0) return "0";
    char text[32];
    // %g drops trailing zeros, so 1.5 comes out as "1.5" at the first try although four digits are
    // asked for. Nine significant digits are enough to bring back any finite float, so the
    // fallback below needs no check.
    for (int digits = 4; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) return text;
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// dump() adds the quotation marks and escapes quotes, backslashes and control characters. It
// throws when the string is not valid UTF-8.
std::string Quoted(const std::string& s) {
    return nlohmann::json(s).dump();
}

}  // namespace

void LevelDataLoader::ReadInto(const engine::JsonReader& json, LevelData& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"InfoText", "LevelStartInfos", "SpecialTemplate", "Environments"});
    json["InfoText"].ReadOptionalString(out.InfoText);
    engine::JsonReader stages = json["LevelStartInfos"];
    if (stages.ExpectArray() && stages.value()->empty()) stages.Expected("at least one stage");
    // The type is tested again because a failed ExpectArray does not end the function:
    // SpecialTemplate and Environments are still read, and their problems reported, when the
    // stages are unusable.
    if (stages.Exists() && stages.value()->is_array() &&
        WithinLimit(stages, kMaxStages, "stages")) {
        size_t rings = 0;
        stages.ForEach([&](const engine::JsonReader& stageJson, size_t) {
            // The stage is added before its JSON is checked, so positions in `out` match those in
            // the file even when an entry is bad.
            LevelStartInfo& stage = out.LevelStartInfos.emplace_back();
            if (!stageJson.ExpectObject()) return;
            stageJson.WarnUnknownFields({"SpawnInfos"});
            // Remembers the error count so that the completion warning is given only for a stage
            // that added no errors. A colour that failed to read is missing from the counts: three
            // reds with one misspelt would look like two and give a misleading warning.
            size_t errorsBefore = json.report().ErrorCount();
            const engine::JsonReader spawns = stageJson["SpawnInfos"];
            if (!WithinLimit(spawns, kMaxPillarsPerStage, "pillars")) return;
            spawns.ForEach([&](const engine::JsonReader& spawnJson, size_t) {
                ReadSpawnInfo(spawnJson, stage.SpawnInfos.emplace_back());
                rings += stage.SpawnInfos.back().ObjectTypes.size();
            });
            if (json.report().ErrorCount() == errorsBefore) {
                WarnIfStageCannotComplete(stageJson, stage);
            }
        });
        // The separate limits alone would let through 100 x 100 x 100 = 1,000,000 rings, so the
        // sum over all stages has its own limit of 10,000.
        if (rings > kMaxRingsPerLevel) {
            stages.Error("hold " + std::to_string(rings) + " rings in all, more than the " +
                         std::to_string(kMaxRingsPerLevel) + " a level may have");
        }
    }
    ReadTemplateReference(json["SpecialTemplate"], out.SpecialTemplate);
    json["Environments"].ForEach(
        [&](const engine::JsonReader& env, size_t) {
            // A null entry still adds an empty reference, which keeps the length and order of the
            // list; Write turns it back into null.
            ReadTemplateReference(env, out.Environments.emplace_back());
        },
        /*required=*/false);
}

std::optional<LevelData> LevelDataLoader::Read(const nlohmann::json& json,
                                               engine::AssetReport& report) {
    return engine::ReadDataAsset<LevelData>(json, &LevelDataLoader::ReadInto, report);
}

std::optional<LevelData> LevelDataLoader::Load(const std::filesystem::path& file,
                                               engine::AssetReport& report) {
    return engine::LoadDataAsset<LevelData>(file, &LevelDataLoader::ReadInto, report);
}

// Builds the text by hand to keep each pillar on one line. A new field must be added here, in the
// reading code and in the matching WarnUnknownFields list, or it is lost on saving or reported as
// unknown on loading.
std::string LevelDataLoader::Write(const LevelData& level) {
    std::string out = "{\n  \"InfoText\": ";
    out += Quoted(level.InfoText);
    out += ",\n  \"LevelStartInfos\": [\n";
    for (size_t s = 0; s < level.LevelStartInfos.size(); ++s) {
        out += "    {\"SpawnInfos\": [\n";
        const auto& spawns = level.LevelStartInfos[s].SpawnInfos;
        for (size_t i = 0; i < spawns.size(); ++i) {
            const SpawnInfo& p = spawns[i];
            out += "      {\"SpawnPosition\": [";
            out += Number(p.SpawnPosition.x);
            out += ", ";
            out += Number(p.SpawnPosition.y);
            out += ", ";
            out += Number(p.SpawnPosition.z);
            out += "], \"PillorLimit\": ";
            out += std::to_string(p.PillorLimit);
            out += ", \"ObjectTypes\": [";
            for (size_t k = 0; k < p.ObjectTypes.size(); ++k) {
                if (k) out += ", ";
                out += '"';
                out += ObjectTypeName(p.ObjectTypes[k]);
                out += '"';
            }
            // JSON allows no comma after the last entry, so the last pillar, and below it the last
            // stage, closes without one.
            out += i + 1 < spawns.size() ? "]},\n" : "]}\n";
        }
        out += s + 1 < level.LevelStartInfos.size() ? "    ]},\n" : "    ]}\n";
    }
    out += "  ],\n  \"SpecialTemplate\": ";
    out += level.SpecialTemplate.Empty() ? "null" : Quoted(level.SpecialTemplate.name);
    out += ",\n  \"Environments\": [";
    for (size_t i = 0; i < level.Environments.size(); ++i) {
        if (i) out += ", ";
        out += level.Environments[i].Empty() ? "null" : Quoted(level.Environments[i].name);
    }
    out += "]\n}\n";
    return out;
}
