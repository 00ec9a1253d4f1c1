// Loading the game's content: the asset table's template names are checked against the templates
// the game registers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/TemplateRegistry.h"
#include "game/content/ManagerScene.h"
#include "game/content/Templates.h"

namespace {

namespace fs = std::filesystem;

// Paths as the reports give them. They keep this form when the assets are read from a copied
// folder, so the same constants serve both cases.
constexpr const char* kTableFile = "assets/Managers/AssetManager.json";
constexpr const char* kCurrencyFile = "assets/Managers/CurrencyManager.json";

// Null means that no report was made for the file. The result points into the vector, so it is
// valid only while that vector is alive and unchanged.
const engine::AssetReport* ReportOf(const std::vector<engine::AssetReport>& reports,
                                    const std::string& file) {
    for (const engine::AssetReport& r : reports)
        if (r.file() == file) return &r;
    return nullptr;
}

// The shipped assets copied to a fresh folder, with the asset table replaced by `table` (and the
// currency table by `currencies`, when given); the game reads from the copy while the object
// lives.
class FixtureAssets {
public:
    // The source folder is looked up before RINGMERGE_ASSETS is set, so the copy is made from the
    // assets in use until then. The variable is set last, once the copy is complete. Content has
    // to be loaded after this constructor has run for the replaced tables to be seen.
    explicit FixtureAssets(const std::string& table, const std::string& currencies = {}) {
        const fs::path source = engine::AssetsRoot();
        // The process id keeps test processes that run side by side in separate folders. Two
        // objects alive in one process would share both the folder and the variable, so use one at
        // a time.
        root_ = fs::temp_directory_path() / ("ringmerge-content-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(source, root_ / "assets", fs::copy_options::recursive);
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before anything loads it.
        std::ofstream(root_ / "assets" / "Managers" / "AssetManager.json") << table;
        // Empty text means the copied currency table stays as shipped.
        if (!currencies.empty())
            std::ofstream(root_ / "assets" / "Managers" / "CurrencyManager.json") << currencies;
        ::setenv("RINGMERGE_ASSETS", (root_ / "assets").c_str(), 1);
    }
    ~FixtureAssets() {
        ::unsetenv("RINGMERGE_ASSETS");
        std::error_code ignored;
        // The overload with an error code does not throw on a failed delete, which matters because
        // an exception leaving a destructor ends the program.
        fs::remove_all(root_, ignored);
    }
    // A copy would delete the folder and unset the variable while the other object still relies on
    // them.
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

private:
    fs::path root_;
};

TEST(GameContent, ATemplateNameNoTemplateProvidesIsOneWarningAndTheGameStillLoads) {
    // The first row names a template the game registers and the second one that it does not, so
    // just the row at index 1 should draw a warning.
    FixtureAssets assets(R"({"spriteData": [], "materialData": [], "textureData": [],
        "templateData": [{"key": "Pillar", "value": "BaseObject"},
                         {"key": "Coins", "value": "CoinPanel"}]})");
    std::vector<engine::AssetReport> reports;
    const GameContent content = LoadGameContent(reports);
    EXPECT_TRUE(content.Playable());
    ASSERT_TRUE(content.assetTable) << "a warning does not refuse the table";
    EXPECT_EQ(content.assetTable->templateData.size(), 2u);
    EXPECT_TRUE(engine::TemplateRegistry::Shared().Has(kPillarTemplate))
        << "the game's templates are registered when its content loads";

    const engine::AssetReport* table = ReportOf(reports, kTableFile);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Text(),
              std::string(kTableFile) +
                  ": $.templateData[1].value: warning: the template 'CoinPanel' is not "
                  "registered, so this row builds nothing");
    // The bad name must not be mentioned a second time in the report of another file.
    for (const engine::AssetReport& r : reports)
        if (&r != table) {
            EXPECT_EQ(r.Text().find("template"), std::string::npos) << r.Text();
        }
}

// Does not fix which templates are missing: for each row it asks the registry and expects no
// warning for a registered name and one for an unregistered name. The table may therefore change
// without changing this test.
TEST(GameContent, EveryTemplateTheShippedTableNamesIsRegisteredOrReportedOnce) {
    std::vector<engine::AssetReport> reports;
    const GameContent content = LoadGameContent(reports);
    ASSERT_TRUE(content.assetTable);
    const engine::AssetReport* report = ReportOf(reports, kTableFile);
    // With no report for the table there are no problems, and this empty list lets the loop below
    // run without a null check.
    const std::vector<engine::AssetProblem> none;
    const auto& problems = report ? report->problems() : none;
    for (const auto& row : content.assetTable->templateData) {
        SCOPED_TRACE(row.key);
        size_t lines = 0;
        // Adds 1 for each warning that quotes the name. The quotes are part of the search, so a
        // name that is the start of a longer one does not match it.
        for (const engine::AssetProblem& p : problems)
            lines += p.warning && p.text.find("'" + row.value.name + "'") != std::string::npos;
        const bool registered = engine::TemplateRegistry::Shared().Has(row.value.name);
        EXPECT_EQ(lines, registered ? 0u : 1u) << (report ? report->Text() : "no report");
    }
}

// The shipped tables are loaded in their own block first, before the fixture points the game at
// its copy with a text amount where an integer is expected.
TEST(GameContent, TheShippedCurrenciesLoadAndABrokenTableIsOneLineWithoutStoppingTheGame) {
    {
        std::vector<engine::AssetReport> reports;
        const GameContent content = LoadGameContent(reports);
        ASSERT_TRUE(content.currencies);
        EXPECT_EQ(content.currencies->currencies.size(), 1u);
        EXPECT_EQ(ReportOf(reports, kCurrencyFile), nullptr);
    }
    FixtureAssets assets(R"({"spriteData": [], "materialData": [], "textureData": [],
        "templateData": []})",
                         R"({"currencies": [{"currencyImage": "coin", "currencySign": "",
        "currencyAmount": "ten", "resetOnLevelChange": false}]})");
    std::vector<engine::AssetReport> reports;
    const GameContent content = LoadGameContent(reports);
    EXPECT_TRUE(content.Playable());
    EXPECT_FALSE(content.currencies) << "a table with an error is refused as a whole";
    const engine::AssetReport* report = ReportOf(reports, kCurrencyFile);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Text(), std::string(kCurrencyFile) +
                                  ": $.currencies[0].currencyAmount: expected an integer, found "
                                  "\"ten\"");
}

}  // namespace

namespace {

// Pillars and rings are taken from the pool for the whole level at its start; a level that needs
// more than the pool was filled with would make new instances during play.
TEST(GameContent, ThePoolHoldsEveryPillarAndRingOfTheLargestShippedLevel) {
    std::vector<engine::AssetReport> reports;
    GameContent content = LoadGameContent(reports);
    ASSERT_TRUE(content.Playable());
    // Starting from 0 makes a missing pool row fail the checks below for a level that needs such
    // objects.
    int pillarsPrepared = 0, ringsPrepared = 0;
    for (const auto& row : content.poolTable->poolObjects) {
        if (row.poolName == "BaseObject") pillarsPrepared = row.objectCount;
        if (row.poolName == "TorusObject") ringsPrepared = row.objectCount;
    }
    for (size_t i = 0; i < content.assets->levels.size(); ++i) {
        int pillars = 0, rings = 0;
        // Each spawn is one pillar, and each entry in its ObjectTypes is one ring: three spawns
        // with four entries each need 3 pillars and 12 rings. The sums run over all stages of a
        // level but start again for the next level, since the pool has to cover one level at a
        // time.
        for (const LevelStartInfo& stage : content.assets->levels[i].LevelStartInfos)
            for (const SpawnInfo& spawn : stage.SpawnInfos) {
                ++pillars;
                rings += static_cast<int>(spawn.ObjectTypes.size());
            }
        EXPECT_LE(pillars, pillarsPrepared) << content.assets->levelNames[i];
        EXPECT_LE(rings, ringsPrepared) << content.assets->levelNames[i];
    }
}

}  // namespace
