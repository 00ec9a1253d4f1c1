// `ringmerge --headless --author IN --author-save OUT`: every shipped level comes back as the
// same level, and bad use gets one message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetReport.h"
#include "game/automation/AutomationOptions.h"
#include "game/automation/HeadlessGame.h"
#include "game/gameplay/data/LevelDataLoader.h"

namespace {

namespace fs = std::filesystem;

// Runs the author command line inside the test process and compares the level file it saves with
// the one it read. Run parses the arguments, plays the headless game with temporary files as its
// output streams, and hands back the exit code and the error text. Load and ExpectSameLevel then
// compare both files as parsed level data, so formatting may differ while values may not. Shipped
// levels are found below RINGMERGE_ROOT, or below the current directory when that is not set.
fs::path RepositoryRoot() {
    const char* root = std::getenv("RINGMERGE_ROOT");
    return root ? fs::path(root) : fs::current_path();
}

class AuthorCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the test's name, so different tests do not share files. Removing it
        // first clears what an aborted run left behind.
        folder = fs::temp_directory_path() /
                 ("ringmerge-author-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Exit code and what went to the error stream; the output stream goes to `printed`.
    std::pair<int, std::string> Run(const std::vector<std::string>& args) {
        automation::AutomationOptions options;
        std::string error;
        // Options that fail to parse are reported in the same form as a run, with code 2, so one
        // table can hold both kinds of failure. `printed` is left as it was.
        if (!automation::ParseOptions(args, options, error)) return {2, error};
        // Temporary files vanish when closed, and Contents closes them after reading.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int code = automation::RunHeadlessGame(options, out, err);
        printed = Contents(out);
        return {code, Contents(err)};
    }

    static std::string Contents(std::FILE* file) {
        // The game left the file position at the end of its output, so reading has to start over
        // from the beginning.
        std::rewind(file);
        std::string text;
        // `c` is an int because EOF must stay distinct from every byte value.
        for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
        std::fclose(file);
        return text;
    }

    std::string printed;

    fs::path folder;
};

// Sizes are asserted before anything is indexed. A fatal failure leaves only this helper, not the
// test that called it, so a loop over levels carries on with the next one.
void ExpectSameLevel(const LevelData& want, const LevelData& got, const std::string& name) {
    EXPECT_EQ(got.InfoText, want.InfoText) << name;
    EXPECT_EQ(got.SpecialTemplate, want.SpecialTemplate) << name;
    EXPECT_EQ(got.Environments, want.Environments) << name;
    ASSERT_EQ(got.LevelStartInfos.size(), want.LevelStartInfos.size()) << name;
    for (size_t s = 0; s < want.LevelStartInfos.size(); ++s) {
        const auto& w = want.LevelStartInfos[s].SpawnInfos;
        const auto& g = got.LevelStartInfos[s].SpawnInfos;
        ASSERT_EQ(g.size(), w.size()) << name << " stage " << s;
        for (size_t i = 0; i < w.size(); ++i) {
            SCOPED_TRACE(name + " stage " + std::to_string(s) + " pillar " + std::to_string(i));
            // Coordinates are compared exactly, with no tolerance, so the saved text must hold
            // enough digits to read back as the same number.
            EXPECT_EQ(g[i].SpawnPosition.x, w[i].SpawnPosition.x);
            EXPECT_EQ(g[i].SpawnPosition.y, w[i].SpawnPosition.y);
            EXPECT_EQ(g[i].SpawnPosition.z, w[i].SpawnPosition.z);
            EXPECT_EQ(g[i].PillorLimit, w[i].PillorLimit);
            EXPECT_EQ(g[i].ObjectTypes, w[i].ObjectTypes);
        }
    }
}

// Errors in the report fail the test without stopping it, and the result may be empty, so callers
// check it before use.
std::optional<LevelData> Load(const fs::path& file) {
    engine::AssetReport report;
    std::optional<LevelData> level = LevelDataLoader::Load(file, report);
    EXPECT_FALSE(report.HasErrors()) << report.Text();
    return level;
}

TEST_F(AuthorCommandLineTest, EveryShippedLevelComesBackTheSame) {
    const fs::path levels = RepositoryRoot() / "assets" / "levels";
    ASSERT_TRUE(fs::is_directory(levels)) << levels;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(levels)) {
        // Other files in the folder are skipped and not counted.
        if (entry.path().extension() != ".json") continue;
        ++count;
        const std::string name = entry.path().filename().string();
        const fs::path saved = folder / name;
        auto [code, err] =
            Run({"--headless", "--author", entry.path().string(), "--author-save", saved.string()});
        ASSERT_EQ(code, 0) << name << ": " << err;
        // A result of 0 from rfind with start 0 means that the text begins with this prefix; what
        // follows, such as the number of moves, is left open.
        EXPECT_EQ(printed.rfind(saved.string() + ": winnable in ", 0), 0u) << printed;
        std::optional<LevelData> want = Load(entry.path());
        std::optional<LevelData> got = Load(saved);
        ASSERT_TRUE(want && got) << name;
        ExpectSameLevel(*want, *got, name);
    }
    // With no level files the loop would check nothing and still pass, so at least one is
    // required.
    EXPECT_GT(count, 0);
}

TEST_F(AuthorCommandLineTest, SpecialTemplateAndOddPositionsSurviveTheRoundTrip) {
    const fs::path in = folder / "in.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the run reads it. The text holds escaped quotes, uneven decimals and a null
    // environment, which a careless writer could lose.
    std::ofstream(in) << R"({"InfoText": "Two \"stages\"",
      "LevelStartInfos": [
        {"SpawnInfos": [{"SpawnPosition": [-1.23456, 0.001, 2.5], "PillorLimit": 6,
                         "ObjectTypes": ["RedObject", "RedObject", "RedObject"]}]},
        {"SpawnInfos": [{"SpawnPosition": [0.1, 0, -0.3], "PillorLimit": 3,
                         "ObjectTypes": ["BlueObject", "BlueObject", "BlueObject"]}]}],
      "SpecialTemplate": "Special", "Environments": ["EnvA", null]})";
    const fs::path out = folder / "out.json";
    auto [code, err] = Run({"--headless", "--author", in.string(), "--author-save", out.string()});
    ASSERT_EQ(code, 0) << err;
    std::optional<LevelData> want = Load(in);
    std::optional<LevelData> got = Load(out);
    ASSERT_TRUE(want && got);
    ExpectSameLevel(*want, *got, "in.json");
}

TEST_F(AuthorCommandLineTest, BadUseGetsOneMessage) {
    const std::string missing = (folder / "missing.json").string();
    const std::string out = (folder / "out.json").string();
    // Code 2 marks options that do not fit together, and code 1 a run that started but could not
    // read its input or write its output.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;  // contained in what is reported
    } cases[] = {
        {{"--author", "a.json", "--author-save", "b.json"}, 2, "--author-save needs --headless"},
        {{"--headless", "--author", "a.json", "--author-save", "b.json", "--script", "s.txt"},
         2,
         "--author-save saves at once"},
        {{"--author", "a.json", "--gallery"}, 2, "--author plays nothing"},
        {{"--headless", "--author-save", "b.json"}, 2, "--author-save needs --author"},
        {{"--headless", "--author", "a.json", "--author-save", "b.json", "--level", "1"},
         2,
         "--author plays nothing"},
        {{"--headless", "--author", missing, "--author-save", out}, 1, "missing.json"},
        {{"--headless", "--author", RepositoryRoot() / "assets" / "levels" / "Level1.json",
          "--author-save", (folder / "no" / "such" / "dir.json").string()},
         1,
         "cannot write level file"},
    };
    for (const Case& c : cases) {
        auto [code, message] = Run(c.args);
        EXPECT_EQ(code, c.code) << c.args[1];
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // The case with the missing input names this file as its target, so a failed run must not
    // leave one behind.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
