/*
 * Reads rows of keys and asset names from JSON and turns them into look-up tables. Loading fills
 * just the row arrays; Initialize then copies them into the maps that the getters search, so
 * before it runs the getters return empty references. Problems in the data are reported, and the
 * remaining rows are still used.
 */
#include "game/services/AssetManager.h"

#include <set>

#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"

namespace {

// emplace leaves an existing entry alone, which is what keeps the first row. Filling a table a
// second time would therefore report its keys as duplicates.
template <class T>
void Fill(const char* array, const std::vector<Zavo::Data::DictionaryData<T>>& rows,
          std::map<std::string, T, std::less<>>& table) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (!table.emplace(rows[i].key, rows[i].value).second)
            engine::Log::Error(std::string("AssetManager: ") + array + "[" + std::to_string(i) +
                               "]: the key '" + rows[i].key +
                               "' is already in the table; this row is ignored");
}

// The maps' std::less<> lets a string_view be searched without building a std::string.
template <class T>
T Find(const std::map<std::string, T, std::less<>>& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? T{} : it->second;
}

template <class T>
void ReadRows(const engine::JsonReader& json, const char* field,
              std::vector<Zavo::Data::DictionaryData<T>>& out) {
    std::set<std::string, std::less<>> seen;
    json[field].ForEach([&](const engine::JsonReader& row, size_t) {
        Zavo::Data::DictionaryData<T> d;
        if (row.ExpectObject()) {
            row.WarnUnknownFields({"key", "value"});
            // A key is remembered only if it could be read, so unreadable keys are not reported as
            // duplicates of one another.
            if (row["key"].ReadString(d.key) && !seen.insert(d.key).second)
                row["key"].Warning("the key '" + d.key + "' is used by an earlier row");
            row["value"].ReadString(d.value.name);
        }
        // Runs for malformed rows too, which go in empty, so that a row's index here stays its
        // index in the file.
        out.push_back(std::move(d));
    });
}

}  // namespace

void AssetManager::Initialize() {
    Fill("spriteData", spriteData, sprites);
    Fill("templateData", templateData, templates);
    Fill("materialData", materialData, materials);
    Fill("textureData", textureData, textures);
}

Zavo::Data::Sprite AssetManager::GetSprite(std::string_view key) const {
    return Find(sprites, key);
}
engine::TemplateReference AssetManager::GetTemplate(std::string_view key) const {
    return Find(templates, key);
}
Zavo::Data::MaterialReference AssetManager::GetMaterial(std::string_view key) const {
    return Find(materials, key);
}
Zavo::Data::Texture2D AssetManager::GetTexture2D(std::string_view key) const {
    return Find(textures, key);
}

// Appends to the arrays already in `out`; anything but an object leaves them unchanged.
void ReadAssetManager(const engine::JsonReader& json, AssetManager& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"spriteData", "templateData", "materialData", "textureData"});
    ReadRows(json, "spriteData", out.spriteData);
    ReadRows(json, "templateData", out.templateData);
    ReadRows(json, "materialData", out.materialData);
    ReadRows(json, "textureData", out.textureData);
}

std::optional<AssetManager> LoadAssetManager(engine::AssetReport& report) {
    return engine::LoadDataAsset<AssetManager>(
        engine::ResourceFolder("Managers").FileOf("AssetManager"), ReadAssetManager, report);
}

void ReportMissingTemplates(const AssetManager& table, const engine::TemplateRegistry& registry,
                            engine::AssetReport& report) {
    std::set<std::string, std::less<>> reported;
    for (size_t i = 0; i < table.templateData.size(); ++i) {
        const std::string& name = table.templateData[i].value.name;
        // The insert comes last, so just the missing names are remembered, and it fails for a name
        // already reported.
        if (name.empty() || registry.Has(name) || !reported.insert(name).second) continue;
        report.Warning("$.templateData[" + std::to_string(i) + "].value",
                       "the template '" + name + "' is not registered, so this row builds nothing");
    }
}
