/*
 * Loads small JSON files from a temporary assets root and compares the results, or the exact text
 * of the report, with what a user should read. The fixture builds the root and points
 * RINGMERGE_ASSETS at it, so ResourceFolder paths lead there. Each load hands a path, ReadTuning
 * and an AssetReport to LoadDataAsset, which gives a value that tests false when the file is
 * refused. The last tests work on the report and the root lookup alone, without loading a file.
 */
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

// Stops at a root that is not an object, so its fields are not read as well. Name may be absent
// and then keeps its default.
void ReadTuning(const engine::JsonReader& json, Tuning& out) {
    if (!json.ExpectObject()) return;
    json["LoseWaitTime"].ReadFloat(out.LoseWaitTime);
    json["Name"].ReadOptionalString(out.Name);
}

// A private assets root with a "Managers" resource folder.
class DataAssetTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side in separate folders.
        // Clearing the folder first drops whatever an earlier process with the same id left
        // behind.
        root = fs::temp_directory_path() /
               ("ringmerge_assets_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Managers");
        ::setenv("RINGMERGE_ASSETS", root.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("RINGMERGE_ASSETS");
        // Deletes the symbolic link that one test makes without following it to its target.
        fs::remove_all(root);
    }
    // The stream is a temporary, so the file is flushed and closed before the call returns and can
    // be loaded on the next line.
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
    // AData is written second but listed first, so the names come sorted, not in order of
    // creation. The extension is cut off and notes.txt is left out.
    EXPECT_EQ(managers.AssetNames(), (std::vector<std::string>{"AData", "GameData"}));
    EXPECT_EQ(engine::DisplayPath(managers.FileOf("GameData")), "assets/Managers/GameData.json");
    // A folder that does not exist gives an empty list rather than a failure.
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
    // A directory whose name ends in .json: the path exists, but the message must differ from the
    // one for a missing file.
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
        // Compares the whole text, so a second problem or a stray line fails the test as surely as
        // wrong wording does.
        EXPECT_EQ(report.Text(), c.line);
    }
}

TEST_F(DataAssetTest, WhatTheParserWouldPassOverIsRefusedWithItsPlace) {
    struct Case {
        const char* name;
        // A std::string, because the Nul case carries a zero byte in its middle and a plain C
        // string would end there.
        std::string text;
        std::string line;
    } cases[] = {
        // The parser takes a NUL byte for the end of the text and ignores what follows.
        {"Nul", std::string("{\"LoseWaitTime\": 1}\n\0{\"Name\": 3}", 33),
         "assets/Managers/Nul.json: line 2, column 1: expected valid JSON, found a NUL byte"},
        {"Twice", R"({"LoseWaitTime": 1, "Name": "a", "LoseWaitTime": 9})",
         "assets/Managers/Twice.json: $.LoseWaitTime: the key is given twice in one object"},
        {"TwiceDeep", R"({"a": [{}, {"b c": 1, "b c": 2}]})",
         "assets/Managers/TwiceDeep.json: $.a[1][\"b c\"]: the key is given twice in one object"},
        {"Deep", std::string(100, '[') + std::string(100, ']'),
         "assets/Managers/Deep.json: $" +
             [] {
                 std::string path;
                 // The root bracket is level 1 and needs no step, so 64 steps lead to the 65th
                 // bracket, the first one beyond the limit.
                 for (int i = 0; i < 64; ++i) path += "[0]";
                 return path;
             }() +
             ": nested deeper than 64 levels"},
        {"Long", "{\"Name\": \"" + std::string(100000, 'x'),
         "assets/Managers/Long.json: line 1, column 11: expected valid JSON, found '\"" +
             std::string(39, 'x') + "...'"},
    };
    // The Long text has no closing quote. Its message quotes 40 characters, the opening quote and
    // 39 x, and then dots, so a huge token cannot flood the report.
    for (const Case& c : cases) {
        Write(std::string("Managers/") + c.name + ".json", c.text);
        engine::AssetReport report;
        auto data = engine::LoadDataAsset<Tuning>(engine::ResourceFolder("Managers").FileOf(c.name),
                                                  ReadTuning, report);
        EXPECT_FALSE(data) << c.name;
        EXPECT_EQ(report.Text(), c.line) << c.name;
    }
    // Binary input is spelled out, never passed to the terminal.
    Write("Managers/Binary.json", "{\"Name\": \"\x01\x7f\x1b[2J\"}");
    engine::AssetReport report;
    EXPECT_FALSE(engine::LoadDataAsset<Tuning>(engine::ResourceFolder("Managers").FileOf("Binary"),
                                               ReadTuning, report));
    const std::string text = report.Text();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The column itself is left open.
    EXPECT_EQ(text.rfind("assets/Managers/Binary.json: line 1, column ", 0), 0u) << text;
    // The unsigned type keeps bytes above 0x7f from turning negative and failing the comparison. A
    // line break would fail too, so the report must stay on one line.
    for (unsigned char c : text) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << text;
}

// The spaces alone fill the size limit, and the two brackets put the file 2 bytes over it. It is
// otherwise valid JSON, so only its size can be the reason. Reading /dev/zero to its end would
// never finish, so that file must be refused by its kind.
TEST_F(DataAssetTest, DevicesAndHugeFilesAreRefusedUnread) {
    std::ofstream(root / "Managers" / "Huge.json")
        << "[" << std::string(engine::kMaxJsonFileBytes, ' ') << "]";
    fs::create_symlink("/dev/zero", root / "Managers" / "Zero.json");
    struct Case {
        std::string asset, line;
    } cases[] = {
        {"Huge", "assets/Managers/Huge.json: is larger than the " +
                     std::to_string(engine::kMaxJsonFileBytes) + " bytes a JSON file may have"},
        // The link leads out of the assets folder, so the message shows the path as given.
        {"Zero", (root / "Managers" / "Zero.json").generic_string() + ": is not a regular file"},
    };
    for (const Case& c : cases) {
        engine::AssetReport report;
        EXPECT_FALSE(engine::LoadDataAsset<Tuning>(
            engine::ResourceFolder("Managers").FileOf(c.asset), ReadTuning, report));
        EXPECT_EQ(report.Text(), c.line);
    }
}

// Problems reach the log in the order they were added, each at its own level. Only the warning's
// text names its kind; an error line goes straight to what was expected.
TEST_F(DataAssetTest, ReportLogsErrorsAndWarnings) {
    engine::AssetReport report("f.json");
    report.Warning("$.a", "odd");
    report.Expected("$.b", "a number", "null");
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    {
        engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
            // The line arrives as a view that owns no text, so a copy is kept for the checks after
            // the block.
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

// A report given a path names the file as DisplayPath does; a name set later replaces it.
TEST(AssetReportFile, APathIsShownByItsDisplayNameUntilANameReplacesIt) {
    engine::AssetReport report;
    report.SetFilePath(engine::ResourceFolder("Managers").FileOf("GameData"));
    report.Error("$.a", "odd");
    report.SetFile("other.json");
    report.Warning("$.b", "odd");
    report.SetFilePath("/elsewhere/y.json");
    report.Error("", "odd");
    // Each problem keeps the file name that was set when it was added; later changes do not rename
    // earlier ones. The last path lies outside the assets root and is shown whole.
    ASSERT_EQ(report.problems().size(), 3u);
    EXPECT_EQ(report.problems()[0].file, "assets/Managers/GameData.json");
    EXPECT_EQ(report.problems()[1].file, "other.json");
    EXPECT_EQ(report.problems()[2].file, "/elsewhere/y.json");
    EXPECT_EQ(report.file(), "/elsewhere/y.json");
}

TEST(AssetsRoot, EnvironmentWinsOverSourceTree) {
    ::setenv("RINGMERGE_ASSETS", "/some/where", 1);
    // The folder need not exist to be returned. The variable changes between the two calls, so a
    // root remembered from the first would fail the second check.
    EXPECT_EQ(engine::AssetsRoot(), fs::path("/some/where"));
    ::unsetenv("RINGMERGE_ASSETS");
    // Without the variable the source tree's folder is used when it exists.
    EXPECT_EQ(engine::AssetsRoot().filename(), "assets");
    EXPECT_EQ(engine::DisplayPath("/elsewhere/x.json"), "/elsewhere/x.json");
}

}  // namespace
