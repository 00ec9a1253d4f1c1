#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

struct Tuning {
    float LoseWaitTime = 5;
    std::string Name;
};

void ReadTuning(const engine::JsonReader& json, Tuning& out) {
    if (!json.ExpectObject()) return;
    json["LoseWaitTime"].ReadFloat(out.LoseWaitTime);
    json["Name"].ReadOptionalString(out.Name);
}

// A private assets root with a "Managers" resource folder.
class DataAssetTest : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("ringmerge_assets_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Managers");
        ::setenv("RINGMERGE_ASSETS", root.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("RINGMERGE_ASSETS");
        fs::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    fs::path root;
};

TEST_F(DataAssetTest, ResourceFolderMapsToFolderUnderRoot) {
    Write("Managers/GameData.json", R"({"LoseWaitTime": 2.5, "Name": "x"})");
    Write("Managers/AData.json", "{}");
    Write("Managers/notes.txt", "");
    engine::ResourceFolder managers("Managers");
    EXPECT_EQ(managers.Path(), root / "Managers");
    EXPECT_EQ(managers.AssetNames(), (std::vector<std::string>{"AData", "GameData"}));
    EXPECT_EQ(engine::DisplayPath(managers.FileOf("GameData")), "assets/Managers/GameData.json");
    EXPECT_EQ(engine::ResourceFolder("Nope").AssetNames(), std::vector<std::string>{});

    engine::AssetReport report;
    auto data = engine::LoadDataAsset<Tuning>(managers.FileOf("GameData"), ReadTuning, report);
    ASSERT_TRUE(data) << report.Text();
    EXPECT_FLOAT_EQ(data->LoseWaitTime, 2.5f);
    EXPECT_EQ(data->Name, "x");
}

TEST_F(DataAssetTest, BadFilesAreRefusedWithOneClearLine) {
    Write("Managers/Bad.json", "{\n  \"LoseWaitTime\": \"soon\"\n}");
    Write("Managers/Broken.json", "{\n  \"LoseWaitTime\": 1,\n  \"Name\" \"x\"\n}");
    Write("Managers/Empty.json", "");
    fs::create_directories(root / "Managers" / "Folder.json");
    struct Case {
        std::string asset, line;
    } cases[] = {
        {"Bad", "assets/Managers/Bad.json: $.LoseWaitTime: expected a number, found \"soon\""},
        {"Broken",
         "assets/Managers/Broken.json: line 3, column 10: expected valid JSON, "
         "found '\"x\"'"},
        {"Empty",
         "assets/Managers/Empty.json: line 1, column 1: expected valid JSON, found the "
         "end of the file"},
        {"Missing", "assets/Managers/Missing.json: no such file"},
        {"Folder", "assets/Managers/Folder.json: is a folder, not a JSON file"},
    };
    for (const Case& c : cases) {
        engine::AssetReport report;
        auto data = engine::LoadDataAsset<Tuning>(
            engine::ResourceFolder("Managers").FileOf(c.asset), ReadTuning, report);
        EXPECT_FALSE(data) << c.asset;
        EXPECT_EQ(report.Text(), c.line);
    }
}

TEST_F(DataAssetTest, ReportLogsErrorsAndWarnings) {
    engine::AssetReport report("f.json");
    report.Warning("$.a", "odd");
    report.Expected("$.b", "a number", "null");
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    {
        engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
            lines.emplace_back(level, std::string(line));
        });
        report.Log();
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].second, "f.json: $.a: warning: odd");
    EXPECT_EQ(lines[1].first, engine::LogLevel::Error);
    EXPECT_EQ(lines[1].second, "f.json: $.b: expected a number, found null");
}

TEST(AssetsRoot, EnvironmentWinsOverSourceTree) {
    ::setenv("RINGMERGE_ASSETS", "/some/where", 1);
    EXPECT_EQ(engine::AssetsRoot(), fs::path("/some/where"));
    ::unsetenv("RINGMERGE_ASSETS");
    // Without the variable the source tree's folder is used when it exists.
    EXPECT_EQ(engine::AssetsRoot().filename(), "assets");
    EXPECT_EQ(engine::DisplayPath("/elsewhere/x.json"), "/elsewhere/x.json");
}

}  // namespace
