// The asset table's template names checked against a template registry.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Node.h"
#include "game/services/AssetManager.h"

namespace {

// Runs small asset tables through the check that looks up their template names in a registry, and
// compares the text of the whole report. The rows of each case are parsed into an AssetManager
// first, then checked with a fresh report. The path here only labels the reports; the tables
// themselves come from strings.
constexpr const char* kFile = "assets/Managers/AssetManager.json";

// The template rows of an asset table, e.g. R"({"key":"A","value":"Pillar"})".
AssetManager Table(const std::string& rows) {
    // This report takes the problems of parsing and reading only; the check gets one of its own.
    engine::AssetReport report(kFile);
    auto json = engine::ParseJson(
        R"({"spriteData":[],"templateData":[)" + rows + R"(],"materialData":[],"textureData":[]})",
        report);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. After a failure the caller gets an empty table.
    EXPECT_TRUE(json) << report.Text();
    if (!json) return {};
    auto table = engine::ReadDataAsset<AssetManager>(*json, ReadAssetManager, report);
    EXPECT_TRUE(table) << report.Text();
    return table ? *table : AssetManager{};
}

TEST(AssetTemplateCheck, EveryNameTheRegistryLacksIsOneWarningWithFilePathAndName) {
    engine::TemplateRegistry registry;
    // The builder just hands back its parent, which is enough for the name to count as registered.
    registry.Register("Pillar", [](engine::Node* parent) { return parent; });
    const std::string missing =
        ": warning: the template 'CoinPanel' is not registered, so this row builds nothing";
    struct Case {
        const char* name;
        std::string rows;
        std::string expected;  // the whole report
    };
    // Row numbers in the expected paths count from zero. In the second case the missing name
    // stands in rows 0 and 2, and only row 0 is reported.
    const Case cases[] = {
        {"one registered, one missing",
         R"({"key":"Pillar","value":"Pillar"},{"key":"Coins","value":"CoinPanel"})",
         std::string(kFile) + ": $.templateData[1].value" + missing},
        {"a missing name given twice is reported once, at its first row",
         R"({"key":"Coins","value":"CoinPanel"},{"key":"Pillar","value":"Pillar"},
            {"key":"MoreCoins","value":"CoinPanel"})",
         std::string(kFile) + ": $.templateData[0].value" + missing},
        {"names are case-sensitive", R"({"key":"Pillar","value":"pillar"})",
         std::string(kFile) +
             ": $.templateData[0].value: warning: the template 'pillar' is not registered, so "
             "this row builds nothing"},
        {"every name registered", R"({"key":"A","value":"Pillar"},{"key":"B","value":"Pillar"})",
         ""},
        {"an empty name refers to no template", R"({"key":"None","value":""})", ""},
        {"no rows", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AssetManager table = Table(c.rows);
        engine::AssetReport report(kFile);
        ReportMissingTemplates(table, registry, report);
        // Comparing the full text also catches a surplus or repeated warning; an empty string
        // means that nothing may be reported.
        EXPECT_EQ(report.Text(), c.expected);
        EXPECT_FALSE(report.HasErrors()) << "a missing template does not refuse the table";
    }
}

}  // namespace
