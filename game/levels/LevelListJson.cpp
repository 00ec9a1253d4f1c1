#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "game/levels/LevelList.h"

bool DecodeLevelList(std::string_view json, std::vector<int>& out, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "$: expected an object, found " + engine::JsonReader::Describe(&doc);
        return false;
    }
    auto levels = doc.find("levels");
    if (levels == doc.end()) {
        error = "$.levels: missing";
        return false;
    }
    if (doc.size() != 1) {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "levels") {
                error = "$." + it.key() + ": unexpected member";
                return false;
            }
    }
    if (!levels->is_array()) {
        error = "$.levels: expected an array, found " + engine::JsonReader::Describe(&*levels);
        return false;
    }
    std::vector<int> read;
    read.reserve(levels->size());
    for (size_t i = 0; i < levels->size(); ++i) {
        const nlohmann::json& v = (*levels)[i];
        const bool integral = v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
                              v.get<long long>() <= INT32_MAX;
        if (!integral) {
            error = "$.levels[" + std::to_string(i) + "]: expected an integer, found " +
                    engine::JsonReader::Describe(&v);
            return false;
        }
        read.push_back(static_cast<int>(v.get<long long>()));
    }
    out = std::move(read);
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
