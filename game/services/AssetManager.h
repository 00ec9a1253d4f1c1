#pragma once
// The keyed asset table (assets/Managers/AssetManager.json): authored key/value rows turned into
// four look-ups, of sprites, templates, materials and textures. A missing key gives an empty
// reference; keys are case-sensitive.
//
//   auto assets = LoadAssetManager(report);
//   assets->Initialize();                                   // once, first thing at start-up
//   engine::TemplateReference ui = assets->GetTemplate("CurrencyUI");
//   if (!ui.Empty()) engine::TemplateRegistry::Shared().Instantiate(ui, parent);

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/TemplateRegistry.h"
#include "game/services/AssetReference.h"
#include "game/services/DictionaryData.h"

class AssetManager {
public:
    std::vector<Zavo::Data::DictionaryData<Zavo::Data::Sprite>> spriteData;
    std::vector<Zavo::Data::DictionaryData<engine::TemplateReference>> templateData;
    std::vector<Zavo::Data::DictionaryData<Zavo::Data::MaterialReference>> materialData;
    std::vector<Zavo::Data::DictionaryData<Zavo::Data::Texture2D>> textureData;

    // Fills the look-ups: sprites, then templates, materials, textures, each in row order. A key
    // used twice in one array is an authoring error: logged, and the first row stays.
    void Initialize();

    Zavo::Data::Sprite GetSprite(std::string_view key) const;
    engine::TemplateReference GetTemplate(std::string_view key) const;
    Zavo::Data::MaterialReference GetMaterial(std::string_view key) const;
    Zavo::Data::Texture2D GetTexture2D(std::string_view key) const;

private:
    std::map<std::string, Zavo::Data::Sprite, std::less<>> sprites;
    std::map<std::string, engine::TemplateReference, std::less<>> templates;
    std::map<std::string, Zavo::Data::MaterialReference, std::less<>> materials;
    std::map<std::string, Zavo::Data::Texture2D, std::less<>> textures;
};

// Duplicate keys are reported as warnings with their JSON path.
void ReadAssetManager(const engine::JsonReader& json, AssetManager& out);
std::optional<AssetManager> LoadAssetManager(engine::AssetReport& report);

// Once the game's templates are registered: warns about every template the table names that
// `registry` cannot build, once per name, at the first row naming it ("$.templateData[2].value").
// The row indices are the file's, as ReadAssetManager keeps every row in place.
void ReportMissingTemplates(const AssetManager& table, const engine::TemplateRegistry& registry,
                            engine::AssetReport& report);
