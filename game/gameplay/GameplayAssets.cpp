/*
 * Loads the three data assets and then the levels into one shared object, gathering a report for
 * each file with problems. A failed data asset does not stop the loading, so the caller sees the
 * problems of all files in one run. Only at the end does Load decide between the filled object and
 * null.
 */
#include "game/gameplay/GameplayAssets.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/DataAsset.h"
#include "game/gameplay/GameplayAssetReaders.h"
#include "game/gameplay/data/LevelDataLoader.h"

namespace {

// The number of "Level<digits>", or -1 for any other name.
long LevelNumber(const std::string& name) {
    static constexpr std::string_view kPrefix = "Level";
    // The length test refuses the bare word "Level", which has no number.
    if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0) return -1;
    long number = 0;
    for (size_t i = kPrefix.size(); i < name.size(); ++i) {
        // The limit is checked before the next digit is added, so the number cannot exceed
        // 10000009 and fits even a 32-bit long.
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || number > 1000000) return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

// Reads one asset from the "Gameplay" folder. Warnings are passed on even when loading succeeds,
// and `out` is untouched when it fails.
template <class T, class ReadFn>
bool LoadInto(const char* name, ReadFn read, T& out, std::vector<engine::AssetReport>& reports) {
    engine::AssetReport report;
    std::optional<T> asset =
        engine::LoadDataAsset<T>(engine::ResourceFolder("Gameplay").FileOf(name), read, report);
    if (!report.problems().empty()) reports.push_back(std::move(report));
    if (!asset) return false;
    out = std::move(*asset);
    return true;
}

}  // namespace

std::vector<std::string> GameplayAssets::LevelNamesInOrder(const std::vector<std::string>& names) {
    std::vector<std::string> levels;
    for (const std::string& n : names)
        if (LevelNumber(n) >= 0) levels.push_back(n);
    // Sorting by number puts Level2 before Level10, which sorting by text would not. Names with
    // equal numbers, such as Level1 and Level01, keep their given order.
    std::stable_sort(levels.begin(), levels.end(), [](const std::string& a, const std::string& b) {
        return LevelNumber(a) < LevelNumber(b);
    });
    return levels;
}

std::shared_ptr<GameplayAssets> GameplayAssets::Load(std::vector<engine::AssetReport>& reports) {
    auto assets = std::make_shared<GameplayAssets>();
    bool ok = LoadInto("GameData", ReadGameData, assets->gameData, reports);
    // The call stands left of && so that it still runs when an earlier asset has failed.
    ok = LoadInto("ObjectData", ReadObjectData, assets->objectData, reports) && ok;
    ok = LoadInto("GameFeelData", ReadGameFeelData, assets->gameFeelData, reports) && ok;

    engine::ResourceFolder folder("levels");
    for (const std::string& name : LevelNamesInOrder(folder.AssetNames())) {
        engine::AssetReport report;
        std::optional<LevelData> level = LevelDataLoader::Load(folder.FileOf(name), report);
        if (!report.problems().empty()) reports.push_back(std::move(report));
        // A refused level does not clear `ok`; it is skipped in both lists, which keeps levels and
        // levelNames parallel.
        if (!level) continue;
        assets->levels.push_back(std::move(*level));
        assets->levelNames.push_back(name);
    }
    if (assets->levels.empty()) {
        engine::AssetReport report(engine::DisplayPath(folder.Path()));
        report.Error("", "no playable level file (Level1.json, ...)");
        reports.push_back(std::move(report));
        ok = false;
    }
    if (!ok) return nullptr;
    // DataManager::Initialize calls this again on the same object once the assets are bound.
    assets->objectData.SetDictionary();
    return assets;
}
