/*
 * Checks the pool table both as shipped and as small broken samples. The shipped file must match
 * the PoolID order row by row, and the samples show which mistakes refuse the table and which only
 * warn. Each problem has to name the file and the JSON path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/DataAsset.h"
#include "game/services/PoolID.h"
#include "game/services/ScriptablePooling.h"

namespace {

using Zavo::Managers::Pool::ReadScriptablePooling;
using Zavo::Managers::Pool::ScriptablePooling;

TEST(ScriptablePooling, TheAuthoredTableFollowsTheIdentifierOrder) {
    engine::AssetReport report;
    auto table = Zavo::Managers::Pool::LoadScriptablePooling(report);
    ASSERT_TRUE(table) << report.Text();
    EXPECT_TRUE(report.problems().empty()) << report.Text();
    // Stops the test on a wrong size, because the loop below indexes the rows by identifier.
    ASSERT_EQ(table->poolObjects.size(), kPoolIDCount);
    for (size_t i = 0; i < kPoolIDCount; ++i)
        EXPECT_EQ(table->poolObjects[i].poolName, PoolIDName(static_cast<PoolID>(i)));
    EXPECT_GT(table->poolObjects[size_t(PoolID::TorusObject)].objectCount, 0);
}

TEST(ScriptablePooling, ProblemsNameTheirJsonPath) {
    struct Case {
        const char* json;
        // True when no table may come out. A poolName that does not fit its row is only a warning,
        // so that sample still yields a table.
        bool refused;
        const char* line;  // expected in the report
    };
    // The samples cover a negative count, a missing field, a misplaced name, a missing array and a
    // count above the limit of 10000.
    const Case cases[] = {
        {R"({"poolObjects":[{"objectTemplate":"A","poolName":"Currency","objectCount":-1,"goBackOnDisable":true}]})",
         true, "$.poolObjects[0].objectCount"},
        {R"({"poolObjects":[{"objectTemplate":"A","poolName":"Currency","objectCount":1}]})", true,
         "$.poolObjects[0].goBackOnDisable"},
        {R"({"poolObjects":[{"objectTemplate":"A","poolName":"Ring","objectCount":1,"goBackOnDisable":true}]})",
         false, "$.poolObjects[0].poolName: warning: expected \"Currency\""},
        {R"({"pools":[]})", true, "$.poolObjects"},
        // Every object of a pool is made at start-up: two billion would run the machine dry.
        {R"({"poolObjects":[{"objectTemplate":"A","poolName":"Currency","objectCount":2000000000,"goBackOnDisable":true}]})",
         true,
         "$.poolObjects[0].objectCount: expected an integer from 0 to 10000, found 2000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::AssetReport report("assets/Managers/ScriptablePooling.json");
        auto json = engine::ParseJson(c.json, report);
        // Every sample is well-formed JSON, so the refusals come from reading the table and not
        // from parsing.
        ASSERT_TRUE(json);
        auto table = engine::ReadDataAsset<ScriptablePooling>(*json, ReadScriptablePooling, report);
        EXPECT_EQ(!table, c.refused);
        EXPECT_NE(report.Text().find(c.line), std::string::npos) << report.Text();
        EXPECT_NE(report.Text().find("ScriptablePooling.json"), std::string::npos);
    }
}

}  // namespace
