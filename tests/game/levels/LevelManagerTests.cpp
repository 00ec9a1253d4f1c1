// The catalogue's reading of the stored state: when a stored order is kept or replaced, and which
// scene the stored level and order pick.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "game/app/GamePrefs.h"
#include "game/levels/LevelList.h"
#include "game/levels/LevelManager.h"

namespace {

using Zavo::Managers::LevelManager;
using Zavo::Managers::LevelTypes;

// Builds a catalogue in memory, with scenes named Level1 to LevelN, so scene index 0 is Level1.
// The tutorials are the first scenes, and loopStartIndex is the first index that later passes
// play.
LevelManager Catalogue(int scenes, int tutorials = 0) {
    LevelManager catalogue;
    catalogue.levelType = LevelTypes::Scene;
    for (int i = 0; i < scenes; ++i)
        catalogue.scenes.emplace_back("Scenes/Levels/Level" + std::to_string(i + 1));
    catalogue.loopStartIndex = tutorials;
    return catalogue;
}

// Reads the saved text through the real decoder, so text that cannot be decoded fails the calling
// test as well.
std::vector<int> StoredOrder() {
    std::vector<int> order;
    std::string error;
    EXPECT_TRUE(DecodeLevelList(GamePrefs::Store().GetString("LevelList"), order, error)) << error;
    return order;
}

class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        // The sink captures this fixture, so TearDown has to detach it before the fixture is
        // destroyed.
        sink = engine::Log::Attach(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::Detach(sink);
        // A fresh store again, so the values saved here do not reach whichever test runs next.
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
    }
    std::vector<std::string> log;
    engine::Log::SinkId sink{};
};

TEST_F(LevelManagerTest, FirstLaunchWritesTheIdentityOrderAndLeavesTheLevelAbsent) {
    LevelManager catalogue = Catalogue(4);
    catalogue.Initialize();
    EXPECT_EQ(StoredOrder(), (std::vector<int>{0, 1, 2, 3}));
    // An absent key, not a stored 0: LevelId reads it as 0 without writing it.
    EXPECT_FALSE(GamePrefs::Store().HasKey("Level"));
    EXPECT_EQ(catalogue.LevelId(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Create level List"}));
}

TEST_F(LevelManagerTest, AStoredOrderOfTheWrongSizeIsResetOnlyDuringTheFirstPass) {
    struct Case {
        int level;
        std::vector<int> stored, after;
    };
    // The catalogue has 3 scenes, so level 2 is still in the first pass and five entries are reset
    // to three. Level 7 is past it, where a differing size is no sign of damage, since an order
    // rebuilt after a pass leaves the tutorials out.
    const Case cases[] = {
        {2, {0, 1, 2, 3, 4}, {0, 1, 2}},  // still in the first pass through 3 scenes
        {7, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {1, {2, 1, 0}, {2, 1, 0}},  // the right size is kept as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The cases share one store, so both keys are written anew for each.
        GamePrefs::Store().SetInt("Level", c.level);
        GamePrefs::Store().SetString("LevelList", EncodeLevelList(c.stored));
        LevelManager catalogue = Catalogue(3);
        catalogue.Initialize();
        EXPECT_EQ(catalogue.levelList.levels, c.after);
        // The order in memory and the saved text must agree, whether the order was kept or reset.
        EXPECT_EQ(StoredOrder(), c.after);
        EXPECT_EQ(catalogue.LevelId(), c.level);
    }
}

TEST_F(LevelManagerTest, TheStoredLevelPicksItsEntryOfTheOrderModuloTheScenes) {
    struct Case {
        int level;
        std::vector<int> order;
        int scene;
    };
    // Two wraps in a row: the level modulo the order's size picks an entry, and the entry modulo
    // the 5 scenes picks the scene. In the last case level 1 picks -6, whose remainder in C++ is
    // -1, and it has to be moved up by 5 to give scene 4.
    const Case cases[] = {
        {10, {3, 4, 2}, 4},  // entry 10 mod 3 = 1
        {0, {3, 4, 2}, 3},
        {2, {7, 1}, 2},    // an entry past the catalogue wraps: 7 mod 5
        {1, {-1, -6}, 4},  // a damaged entry below 0 still picks a scene
    };
    for (const Case& c : cases) {
        LevelManager catalogue = Catalogue(5);
        // The fields are set directly and Initialize is not called, so the store plays no part in
        // the choice.
        catalogue.levelId = c.level;
        catalogue.levelList.levels = c.order;
        EXPECT_EQ(catalogue.ChosenSceneIndex(), c.scene) << c.level;
    }
}

TEST_F(LevelManagerTest, ADamagedSaveGivesOneLineAndAPlayableOrder) {
    struct Case {
        const char* what;
        int level;
        std::string stored;
        std::vector<int> after;
    };
    // The catalogue has 4 scenes, the first a tutorial. Level 1 is in the first pass, so its
    // replacement holds all of 0 to 3; levels 9 and 5 are past it and get 1 to 3, without the
    // tutorial.
    const Case cases[] = {
        {"torn write, first pass", 1, R"({"levels":[0,1)", {0, 1, 2, 3}},
        {"empty order after the first pass", 9, R"({"levels":[]})", {1, 2, 3}},
        {"not an order", 5, "3", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because exactly one line is expected; the first-launch line
        // "Create level List" must not appear beside it.
        log.clear();
        GamePrefs::Store().SetInt("Level", c.level);
        GamePrefs::Store().SetString("LevelList", c.stored);
        LevelManager catalogue = Catalogue(4, 1);
        catalogue.Initialize();
        EXPECT_EQ(catalogue.levelList.levels, c.after);
        EXPECT_EQ(StoredOrder(), c.after);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("saved \"LevelList\" is unreadable"), std::string::npos) << log[0];
        EXPECT_EQ(GamePrefs::Store().GetInt("Level", -1), c.level) << "progress is kept";
    }
}

TEST(LevelManagerReadTest, TheShippedCatalogueListsEveryLevelAndItsTutorials) {
    engine::AssetReport report;
    std::optional<LevelManager> catalogue = Zavo::Managers::LoadLevelManager(report);
    // The optional is empty when reading failed, so the test stops here, with the report, before
    // it is dereferenced.
    ASSERT_TRUE(catalogue) << report.Text();
    EXPECT_EQ(catalogue->LevelType(), LevelTypes::Scene);
    EXPECT_EQ(catalogue->MainMenuScene.ScenePath(), "Scenes/MainMenuScene");
    ASSERT_GE(catalogue->scenes.size(), 3u);
    EXPECT_EQ(catalogue->scenes[0].ScenePath(), "Scenes/Levels/Level1");
    EXPECT_EQ(catalogue->loopStartIndex, 2) << "levels 1 and 2 teach tap and drag";
    EXPECT_TRUE(catalogue->isRandomAfterFinish);
}

TEST(LevelManagerReadTest, AnAuthoringFaultIsNamedWithItsPath) {
    // The rules refused here: the scene list may not be empty, levelType must be a known name, and
    // loopStartIndex must lie below the scene count. With two scenes a start of 2 would leave no
    // level for later passes.
    const std::pair<const char*, const char*> faults[] = {
        {R"({"MainMenuScene":"m","levelType":"Scene","scenes":[],"useManagerSceneLightingSettings":true,"isRandomAfterFinish":true,"loopStartIndex":0})",
         "$.scenes"},
        {R"({"MainMenuScene":"m","levelType":"Scenes","scenes":["a"],"useManagerSceneLightingSettings":true,"isRandomAfterFinish":true,"loopStartIndex":0})",
         "$.levelType"},
        {R"({"MainMenuScene":"m","levelType":"Scene","scenes":["a","b"],"useManagerSceneLightingSettings":true,"isRandomAfterFinish":true,"loopStartIndex":2})",
         "$.loopStartIndex"},
    };
    for (auto [text, path] : faults) {
        // A new report for each fault, so a path left by an earlier one cannot satisfy the search.
        engine::AssetReport report("LevelManager.json");
        std::optional<nlohmann::json> json = engine::ParseJson(text, report);
        // The text has to parse as JSON, so that the refusal below comes from reading the
        // catalogue and not from the parser.
        ASSERT_TRUE(json);
        EXPECT_FALSE(
            engine::ReadDataAsset<LevelManager>(*json, Zavo::Managers::ReadLevelManager, report));
        EXPECT_NE(report.Text().find(path), std::string::npos) << report.Text();
    }
}

}  // namespace
