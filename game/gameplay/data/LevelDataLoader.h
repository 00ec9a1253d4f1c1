#pragma once
// Reads, validates and writes level files (assets/levels/*.json):
//
//   {"InfoText": "Tap a pillar",
//    "LevelStartInfos": [{"SpawnInfos": [
//        {"SpawnPosition": [-1.5, 0, 0], "PillorLimit": 3,
//         "ObjectTypes": ["RedObject", "RedObject"]}, ...]}, ...],
//    "SpecialTemplate": null, "Environments": []}
//
// Every problem is reported with file and JSON path, and a file with any error is refused, as is
// a level beyond the size limits below.
// Warnings (the file still loads): a stage whose colour counts are not multiples of three, or
// that has no rings, can never be completed; unknown fields are ignored.
//
//   engine::AssetReport report;
//   std::optional<LevelData> level = LevelDataLoader::Load(path, report);
//   report.Log();

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"
#include "game/gameplay/LevelData.h"

class LevelDataLoader {
public:
    // Far beyond any level a person can play, far below what runs a phone out of memory.
    static constexpr size_t kMaxStages = 100;
    static constexpr size_t kMaxPillarsPerStage = 100;
    static constexpr int kMaxPillarLimit = 100;
    static constexpr size_t kMaxRingsPerPillar = 100;
    static constexpr size_t kMaxRingsPerLevel = 10000;

    static std::optional<LevelData> Load(const std::filesystem::path& file,
                                         engine::AssetReport& report);
    static std::optional<LevelData> Read(const nlohmann::json& json, engine::AssetReport& report);
    // Fills `out` from `json`, reporting into the reader's report.
    static void ReadInto(const engine::JsonReader& json, LevelData& out);
    // The file text of a level, laid out for people: one line per pillar.
    static std::string Write(const LevelData& level);
};
