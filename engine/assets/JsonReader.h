#pragma once
// Reading typed values out of parsed JSON while tracking the JSON path, so that every problem
// lands in an AssetReport as one line with file, path, expected and found. Readers never throw
// and never stop at the first problem: a missing or wrong value is reported and the output is
// left at its default, so one pass finds every problem of a file.
//
//   engine::AssetReport report("assets/levels/Level1.json");
//   engine::JsonReader root(json, report);
//   int limit = 0;
//   root["SpawnInfos"][0]["PillorLimit"].ReadInt(limit, 0);   // reports "$.SpawnInfos[0]..."
//   root.ForEach("Items", [&](engine::JsonReader item, size_t i) { ... });

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "engine/core/Vector.h"

namespace engine {

class JsonReader {
public:
    // The root of a document; the path starts at "$".
    JsonReader(const nlohmann::json& root, AssetReport& report);

    const std::string& path() const { return path_; }
    AssetReport& report() const { return *report_; }
    // Null when the value is absent (a missing field or an index past the end).
    const nlohmann::json* value() const { return value_; }
    bool Exists() const { return value_ != nullptr; }

    // Field or element; absent values give readers that report "found nothing".
    JsonReader operator[](std::string_view field) const;
    JsonReader operator[](size_t index) const;
    bool Has(std::string_view field) const;

    // Each returns true when a valid value was stored in `out`; otherwise it reports a problem
    // and leaves `out` untouched. A missing value is a problem unless the Optional variant is used.
    bool ReadInt(int& out, std::optional<int> min = std::nullopt,
                 std::optional<int> max = std::nullopt) const;
    bool ReadFloat(float& out) const;
    bool ReadBool(bool& out) const;
    bool ReadString(std::string& out) const;
    bool ReadVec3(Vec3& out) const;  // [x, y, z]
    // A file of the assets folder, as "sounds/take.wav": relative, no "..", no control bytes,
    // so authored data never reaches files outside it (an absolute path, /dev/zero). An empty
    // string is allowed and means no file.
    bool ReadAssetPath(std::string& out) const;
    // A string that must be one of `names`; stores its index.
    bool ReadName(int& out, const std::vector<std::string_view>& names,
                  std::string_view expected) const;

    // Optional fields: absent (or null) keeps `out` and is no problem.
    bool ReadOptionalString(std::string& out) const;
    bool ReadOptionalFloat(float& out) const;

    // The value must be an object / array; reports otherwise.
    bool ExpectObject() const;
    bool ExpectArray(bool required = true) const;
    // Calls fn for every element of the array (nothing, after a report, if it is not an array).
    void ForEach(const std::function<void(const JsonReader&, size_t)>& fn,
                 bool required = true) const;
    // Reports a warning for every field of this object that is not in `known`.
    void WarnUnknownFields(const std::vector<std::string_view>& known) const;

    void Expected(std::string_view expected) const;  // found = this value
    void Error(std::string_view text) const;
    void Warning(std::string_view text) const;

    // How a value is named in messages: -1, 3.5, "Blue", true, null, an object, an array of 3
    // values, nothing.
    static std::string Describe(const nlohmann::json* value);

private:
    JsonReader(const nlohmann::json* value, std::string path, AssetReport* report)
        : value_(value), path_(std::move(path)), report_(report) {}

    const nlohmann::json* value_;
    std::string path_;
    AssetReport* report_;
};

}  // namespace engine
