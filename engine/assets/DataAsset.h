#pragma once
// Typed data assets: a C++ struct filled from a JSON file by a read function that reports every
// problem through a JsonReader. A file with any error is refused as a whole.
//
//   void ReadGameData(const engine::JsonReader& json, GameData& out);
//   engine::AssetReport report;
//   std::optional<GameData> data =
//       engine::LoadDataAsset<GameData>(engine::ResourceFolder("Managers").FileOf("GameData"),
//                                       ReadGameData, report);
//   if (!data) report.Log();

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"

namespace engine {

// Limits of what the game takes for a data file: the largest level is some kilobytes.
inline constexpr size_t kMaxJsonFileBytes = 8 * 1024 * 1024;
inline constexpr size_t kMaxJsonDepth = 64;

// Parses JSON text. A syntax error or a NUL byte is reported with its line and column; a key
// given twice in one object, or nesting deeper than kMaxJsonDepth, with its JSON path. Text over
// kMaxJsonFileBytes is refused unread.
std::optional<nlohmann::json> ParseJson(std::string_view text, AssetReport& report);

// Reads and parses a file; sets the report's file to its display name. Missing and unreadable
// files, folders, devices and files over kMaxJsonFileBytes are reported, as are syntax errors.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, AssetReport& report);

template <class T, class ReadFn>
std::optional<T> ReadDataAsset(const nlohmann::json& json, ReadFn&& read, AssetReport& report) {
    T asset{};
    read(JsonReader(json, report), asset);
    if (report.HasErrors()) return std::nullopt;
    return asset;
}

template <class T, class ReadFn>
std::optional<T> LoadDataAsset(const std::filesystem::path& file, ReadFn&& read,
                               AssetReport& report) {
    std::optional<nlohmann::json> json = ReadJsonFile(file, report);
    if (!json) return std::nullopt;
    return ReadDataAsset<T>(*json, read, report);
}

}  // namespace engine
