// The currency table as authored: the shipped file, and one clear line for each problem of a bad
// one.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/DataAsset.h"
#include "game/economy/CurrencyManager.h"

namespace {

// Loads currency tables two ways: the authored one through LoadCurrencyManager, and short JSON
// texts through engine::ParseJson followed by engine::ReadDataAsset with ReadCurrencyManager. Both
// ways write what they find into an AssetReport, whose text the bad-input tests compare whole, so
// a change of wording or path there shows up as a failure. An error costs the caller the table,
// while a warning leaves it in place.
TEST(CurrencyManagerFile, TheShippedTableHoldsCoinsOnly) {
    engine::AssetReport report;
    std::optional<CurrencyManager> table = LoadCurrencyManager(report);
    ASSERT_TRUE(table) << report.Text();
    EXPECT_TRUE(report.problems().empty()) << report.Text();
    ASSERT_EQ(table->currencies.size(), 1u);
    const Currency& coins = table->currencies[0];
    EXPECT_EQ(coins.currencyImage.name, "coin");
    EXPECT_EQ(coins.currencySign, "");
    EXPECT_EQ(coins.currencyAmount, 0);
    EXPECT_FALSE(coins.resetOnLevelChange);
}

TEST(CurrencyManagerFile, EachProblemIsOneLineWithItsPath) {
    // Three valid fields without braces, so a case can put its own currencyImage in front of them;
    // `good` is the complete valid row made that way.
    const char* kRow = R"("currencySign": "", "currencyAmount": 0, "resetOnLevelChange": false)";
    const std::string good = std::string(R"({"currencyImage": "coin", )") + kRow + "}";
    // The file, and the report's text: empty when it is accepted without a problem.
    const std::string cases[][2] = {
        {R"({"currencies": [)" + good + "]}", ""},
        {R"({"currencies": []})", ""},
        {R"({})", "t.json: $.currencies: expected an array, found nothing"},
        {R"({"currencies": [)" + good + R"(, 3]})",
         "t.json: $.currencies[1]: expected an object, found 3"},
        {std::string(R"({"currencies": [{"currencyImage": "", )") + kRow + "}]}",
         "t.json: $.currencies[0].currencyImage: expected a sprite name of the UI atlas, found "
         "\"\""},
        {R"({"currencies": [{"currencyImage": "coin", "currencySign": "", "currencyAmount": 2.5,
            "resetOnLevelChange": false}]})",
         "t.json: $.currencies[0].currencyAmount: expected an integer, found 2.5"},
        {R"({"currencies": [{"currencyImage": "coin", "currencySign": "",
            "currencyAmount": 4294967296, "resetOnLevelChange": false}]})",
         "t.json: $.currencies[0].currencyAmount: expected an integer, found 4294967296"},
        {R"({"currencies": [{"currencyImage": "coin", "currencySign": "", "currencyAmount": 1}]})",
         "t.json: $.currencies[0].resetOnLevelChange: expected true or false, found nothing"},
        {R"({"currencies": [{"currencyImage": "coin", "currencySign": 5, "currencyAmount": 1,
            "resetOnLevelChange": true}]})",
         "t.json: $.currencies[0].currencySign: expected a string, found 5"},
    };
    for (const auto& [json, line] : cases) {
        SCOPED_TRACE(json);
        engine::AssetReport report("t.json");
        std::optional<nlohmann::json> parsed = engine::ParseJson(json, report);
        // Bad values are still well-formed JSON, so the parse has to succeed; stopping here also
        // keeps *parsed from reading an empty optional.
        ASSERT_TRUE(parsed) << report.Text();
        std::optional<CurrencyManager> table =
            engine::ReadDataAsset<CurrencyManager>(*parsed, ReadCurrencyManager, report);
        EXPECT_EQ(report.Text(), line);
        // One column drives both checks: a row with a report line must give no table. So
        // 4294967296, which is 2^32, is refused rather than wrapped to 0.
        EXPECT_EQ(table.has_value(), line.empty());
    }
}

TEST(CurrencyManagerFile, AnUnknownFieldIsAWarningAndTheTableStands) {
    engine::AssetReport report("t.json");
    // The stray key differs from the real one only in the case of one letter, so field names are
    // matched with case. The correct key is there too, because a missing field would be an error
    // and no table would come back.
    std::optional<nlohmann::json> parsed = engine::ParseJson(
        R"({"currencies": [{"currencyImage": "coin", "currencySign": "", "currencyAmount": 0,
            "resetOnLevelchange": true, "resetOnLevelChange": false}]})",
        report);
    ASSERT_TRUE(parsed);
    std::optional<CurrencyManager> table =
        engine::ReadDataAsset<CurrencyManager>(*parsed, ReadCurrencyManager, report);
    ASSERT_TRUE(table);
    EXPECT_EQ(report.Text(),
              "t.json: $.currencies[0].resetOnLevelchange: warning: unknown field, ignored");
}

}  // namespace
