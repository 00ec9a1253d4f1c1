// The shipped catalogue keeps its difficulty curve: the casual player's figures as the curve
// tool publishes them (300 plays from seed 1), and the level manager lists every level in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "tools/level/CasualBot.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTutorials = 2;        // levels 1 and 2 follow the tutorial hand
constexpr int kTeachingLevels = 14;  // up to here a level cannot be lost

// Level1.json, Level2.json, ... up to the first number with no file.
std::vector<fs::path> CatalogueFiles() {
    std::vector<fs::path> files;
    for (int n = 1;; ++n) {
        fs::path file = engine::AssetsRoot() / "levels" / ("Level" + std::to_string(n) + ".json");
        if (!fs::exists(file)) return files;
        files.push_back(file);
    }
}

std::vector<double> LossRates(const std::vector<fs::path>& files) {
    CasualBotOptions bot;  // the published figures: 300 plays from seed 1
    std::vector<double> losses;
    for (const fs::path& file : files) {
        engine::AssetReport report;
        std::optional<LevelData> level = LevelDataLoader::Load(file, report);
        EXPECT_TRUE(level) << report.Text();
        losses.push_back(level ? PlayCasually(*level, bot).LossRate() : 1.0);
    }
    return losses;
}

double Average(const std::vector<double>& v, size_t from, size_t to) {
    return std::accumulate(v.begin() + from, v.begin() + to, 0.0) / static_cast<double>(to - from);
}

TEST(Catalogue, FollowsASawToothCurveThatRises) {
    const std::vector<fs::path> files = CatalogueFiles();
    ASSERT_GE(files.size(), 100u);
    const std::vector<double> loss = LossRates(files);
    const size_t n = loss.size();

    for (int level = kTutorials + 1; level <= kTeachingLevels; ++level) {
        EXPECT_EQ(loss[level - 1], 0) << "teaching level " << level << " can be lost";
    }
    const long hard = std::count_if(loss.begin(), loss.end(), [](double l) { return l >= 0.3; });
    EXPECT_GE(hard * 5, static_cast<long>(n)) << "a fifth of the levels at 30 % or more";
    EXPECT_GE(*std::max_element(loss.begin(), loss.end()), 0.6);

    const double first = Average(loss, 0, n / 3), middle = Average(loss, n / 3, n - n / 3),
                 last = Average(loss, n - n / 3, n);
    EXPECT_LT(first, middle);
    EXPECT_LT(middle, last);

    // After every peak of 50 % or more comes a breather of at most half of it.
    for (size_t i = 0; i + 1 < n; ++i) {
        bool peak = loss[i] >= 0.5 && (i == 0 || loss[i] > loss[i - 1]) && loss[i] > loss[i + 1];
        if (peak) {
            EXPECT_LE(loss[i + 1], loss[i] / 2) << "after level " << i + 1;
        }
    }
}

TEST(Catalogue, TheLevelManagerListsEveryLevelInPlayOrder) {
    const std::vector<fs::path> files = CatalogueFiles();
    std::ifstream file(engine::AssetsRoot() / "Managers" / "LevelManager.json");
    ASSERT_TRUE(file);
    const nlohmann::json scenes = nlohmann::json::parse(file).at("scenes");
    ASSERT_EQ(scenes.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(scenes[i].get<std::string>(), "Scenes/Levels/Level" + std::to_string(i + 1));
    size_t inFolder = 0;
    for (const auto& entry : fs::directory_iterator(engine::AssetsRoot() / "levels"))
        inFolder += entry.path().extension() == ".json";
    EXPECT_EQ(inFolder, files.size()) << "a level file outside the numbered run";
}

}  // namespace
