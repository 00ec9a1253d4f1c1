// The game booted headless from a level file, played by scripts, as `ringmerge --headless` runs.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"
#ifndef __EMSCRIPTEN__
#include "engine/storage/SqliteStore.h"
#endif
#include "game/visuals/RingSymbols.h"
#include "tests/game/automation/HeadlessRun.h"

namespace automation {
namespace {

namespace fs = std::filesystem;

// Two stages; stage 0: reds and blues over three pillars, the third empty.
constexpr const char* kLevel = R"({"InfoText": "",
 "LevelStartInfos": [
  {"SpawnInfos": [
    {"SpawnPosition": [-1.5, 0, 0], "PillorLimit": 4, "ObjectTypes": ["BlueObject", "RedObject", "RedObject"]},
    {"SpawnPosition": [0, 0, 0], "PillorLimit": 4, "ObjectTypes": ["BlueObject", "BlueObject", "RedObject"]},
    {"SpawnPosition": [1.5, 0, 0], "PillorLimit": 4, "ObjectTypes": []}]},
  {"SpawnInfos": [
    {"SpawnPosition": [0, 0, 0], "PillorLimit": 3, "ObjectTypes": ["GreenObject", "GreenObject", "GreenObject"]}]}],
 "SpecialTemplate": null, "Environments": []})";

// Each test gets a scratch asset tree: shared folders are copied from the real assets, while the
// levels are replaced by two small ones. `options` persists between calls to Run, so a test that
// plays twice carries over what it set before, the script path included.
class HeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before RINGMERGE_ASSETS is pointed at the copy further down, so that the copy is
        // made from the real assets.
        const fs::path source = engine::AssetsRoot();
        fs::create_directories(root / "assets" / "levels");
        fs::copy(source / "Managers", root / "assets" / "Managers", fs::copy_options::recursive);
        // These folders are copied only where present, whereas a missing Managers folder makes the
        // copy above throw.
        for (const char* folder : {"Gameplay", "Audio", "sounds"})
            if (fs::exists(source / folder))
                fs::copy(source / folder, root / "assets" / folder, fs::copy_options::recursive);
        Write("assets/levels/Level1.json", kLevel);
        Write("assets/levels/Level2.json",
              R"({"LevelStartInfos": [{"SpawnInfos": [{"SpawnPosition": [0, 0, 0], "PillorLimit": 3,
                  "ObjectTypes": ["YellowObject", "YellowObject", "YellowObject"]}]}]})");
        Write("level.json", kLevel);
        setenv("RINGMERGE_ASSETS", (root / "assets").c_str(), 1);
        options.headless = true;
        options.levelFile = (root / "level.json").string();
    }
    // The environment belongs to the whole process; left set, it would send later tests to a
    // folder that has been removed.
    void TearDown() override { unsetenv("RINGMERGE_ASSETS"); }
    std::string Write(const std::string& name, const std::string& text) {
        return folder.Write(name, text);
    }
    // Runs the game; fills out/err.
    int Run(const std::string& script = {}) {
        // An empty argument leaves options.script alone, so a test can set a path of its own or
        // none. The fixed name is why the expected messages begin with moves.txt.
        if (!script.empty()) options.script = Write("moves.txt", script);
        test::HeadlessRun run = test::RunHeadless(options);
        out = std::move(run.out);
        err = std::move(run.err);
        return run.code;
    }
    std::string LastLine() const { return test::LastLine(out); }

    test::ScratchFolder folder{"ringmerge-headless"};
    // Refers into `folder`, which must therefore be declared, and so constructed, before it.
    const fs::path& root = folder.path();
    AutomationOptions options;
    std::string out, err;
};

TEST_F(HeadlessGameTest, LevelFileBootsStraightIntoPlayAndTracesFromZero) {
    options.trace = true;
    options.state = true;
    ASSERT_EQ(Run("wait 0.1\n"), 0) << err;
    // The settings announce the vibration switch at start-up, then the level loads and starts.
    EXPECT_EQ(
        out.find("0.000 VibrationChange value=true\n0.000 LevelLoaded LoadSceneType=LevelScene"),
        0u)
        << out;
    // The newlines on both sides make this match a whole trace line, not a part of one with a
    // longer value.
    EXPECT_NE(out.find("\n0.000 LevelStart value=0\n"), std::string::npos) << out;
    EXPECT_EQ(
        test::WithoutUi(LastLine()),
        R"({"scene":"LevelFile","timeScale":1,"stage":0,"pillars":[["BlueObject","RedObject","RedObject"],)"
        R"(["BlueObject","BlueObject","RedObject"],[]],"merge":[],)"
        R"("currencies":[{"id":0,"amount":0}],"level":0})");
}

TEST_F(HeadlessGameTest, ThreeRedsDraggedIntoTheMergeAreaMerge) {
    options.trace = true;
    const char* drag = "press @s0.p%d\nwait 0.3\nmove @merge\nwait 0.2\nrelease\nwait 1\n";
    char buffer[128];
    std::string script;
    // Two reds come off pillar 0 and one off pillar 1. The last entry of ObjectTypes is the ring a
    // drag takes, so pillar 0 goes from blue, red, red to a single blue, and pillar 1 keeps its
    // two blues.
    for (int pillar : {0, 0, 1}) {
        std::snprintf(buffer, sizeof buffer, drag, pillar);
        script += buffer;
    }
    script += "state\n";
    ASSERT_EQ(Run(script), 0) << err;
    size_t merges = 0;
    for (size_t at = out.find(" MergeMovingObject"); at != std::string::npos;
         at = out.find(" MergeMovingObject", at + 1))
        ++merges;
    // One event is expected for each ring dropped, hence three for the three drags.
    EXPECT_EQ(merges, 3u) << out;
    EXPECT_EQ(
        test::WithoutUi(LastLine()),
        R"({"scene":"LevelFile","timeScale":1,"stage":0,"pillars":[["BlueObject"],["BlueObject","BlueObject"],[]],"merge":[],)"
        R"("currencies":[{"id":0,"amount":0}],"level":0})");
}

TEST_F(HeadlessGameTest, ScriptProblemsStopWithTheLineAndAFailingExit) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0.1\nfly @s0.p0\n", "moves.txt:2: unknown command 'fly'"},
        {"press 10 ten\n", "moves.txt:1: bad number 'ten' for Y"},
        {"wait 0.1\n\ntap @s0.p5\n", "moves.txt:3: unknown object @s0.p5: stage 0 has 3 pillars"},
        {"tap @s4.p0\n", "moves.txt:1: unknown object @s4.p0: the level has 2 stages"},
        {"wait 0.1\nraise NoSuchEvent\n", "moves.txt:2: unknown event 'NoSuchEvent'"},
        {"earn 0 5\nearn 1 5\n", "moves.txt:2: no currency 1 (the game has 1 currency)"},
    };
    for (const Case& c : cases) {
        // Each run rewrites moves.txt and replaces `err`, so a message left by the previous case
        // cannot satisfy the next check.
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // Set directly, because Run without an argument plays whatever path options.script already
    // holds.
    options.script = (root / "missing.txt").string();
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.find("cannot read script"), std::string::npos) << err;
    // Neither a folder nor an endless device is an empty script.
    const std::pair<std::string, const char*> unreadable[] = {
        {root.string(), "it is a folder, not a file"},
        {"/dev/zero", "it is larger than 1048576 bytes"},
    };
    for (const auto& [path, why] : unreadable) {
        options.script = path;
        EXPECT_EQ(Run(), 1) << path;
        EXPECT_NE(err.find("cannot read script '" + path + "': " + why), std::string::npos) << err;
    }
}

TEST_F(HeadlessGameTest, CoinsAreEarnedAndSpentOverTheBusAndShownInTheState) {
    options.trace = true;
    // Earning 5 and spending 5 leaves 0, so spending 1 more is refused. The later 2 is then the
    // amount the state shows.
    ASSERT_EQ(Run("earn 0 5\nspend 0 5\nspend 0 1\nearn 0 2\nwait 0.5\n"
                  "raise SettingsPanelOpenCall\nstate\n"),
              0)
        << err;
    // Searched as one block, which also proves that the refused spend put no CurrencySpent line in
    // the trace.
    EXPECT_NE(out.find("0.000 CurrencyEarned currencyId=0 changeAmount=5 addIncrementally=true\n"
                       "0.000 CurrencySpent currencyId=0 changeAmount=5 addIncrementally=true\n"
                       "spend ok\n"
                       "spend refused\n"
                       "0.000 CurrencyEarned currencyId=0 changeAmount=2 addIncrementally=true\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\n0.500 SettingsPanelOpenCall\n"), std::string::npos) << out;
    const std::string state = test::WithoutUi(LastLine());
    EXPECT_NE(state.find(R"(,"currencies":[{"id":0,"amount":2}],"level":0})"), std::string::npos)
        << state;

    options.trace = false;
    // Spending 0 succeeds even on an empty balance, while 1 does not. With tracing and state off,
    // the replies are the whole output and can be compared exactly.
    ASSERT_EQ(Run("spend 0 0\nspend 0 1\n"), 0) << err;
    EXPECT_EQ(out, "spend ok\nspend refused\n") << "a fresh memory store starts from 0";
}

TEST_F(HeadlessGameTest, BrokenLevelFileIsRefusedWithEveryProblem) {
    // One spawn entry holds two faults, a negative limit and an unknown ring type. Both JSON paths
    // must be reported, so reading may not stop at the first.
    options.levelFile = Write("broken.json",
                              R"({"LevelStartInfos": [{"SpawnInfos": [{"SpawnPosition": [0, 0, 0],
                                  "PillorLimit": -2, "ObjectTypes": ["PinkObject"]}]}]})");
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.find("$.LevelStartInfos[0].SpawnInfos[0].PillorLimit"), std::string::npos) << err;
    EXPECT_NE(err.find("$.LevelStartInfos[0].SpawnInfos[0].ObjectTypes[0]"), std::string::npos)
        << err;
    EXPECT_NE(err.find("refused"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
}

TEST_F(HeadlessGameTest, ScreenshotsAreWrittenAtTheEndAndFromTheScript) {
    options.screenshot = (root / "end.png").string();
    options.width = 270;
    options.height = 480;
    const std::string during = (root / "during.png").string();
    // The code is kept rather than asserted at once, because a machine that cannot render
    // off-screen should skip the test. A "cannot write" message does not count as that and still
    // fails it.
    const int code = Run("wait 0.1\nscreenshot " + during + "\n");
    if (code != 0 && err.find("Screenshot:") != std::string::npos &&
        err.find("cannot write") == std::string::npos)
        GTEST_SKIP() << "no off-screen renderer here: " << err;
    ASSERT_EQ(code, 0) << err;
    for (const fs::path& png : {fs::path(during), root / "end.png"}) {
        std::ifstream in(png, std::ios::binary);
        // Zeroed so that a missing or short file fails the comparison. The PNG signature has its
        // three letters in bytes 1 to 3, after a leading non-text byte.
        char magic[8] = {};
        in.read(magic, 8);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << png;
    }
    // The parent folder does not exist, so the write fails and the error must name the script line
    // that asked for it.
    EXPECT_EQ(Run("screenshot " + (root / "no-such-dir" / "x.png").string() + "\n"), 1);
    EXPECT_NE(err.find("moves.txt:1: screenshot"), std::string::npos) << err;
}

TEST_F(HeadlessGameTest, WinPlaysTheSolversLineToTheLevelsEnd) {
    options.trace = true;
    ASSERT_EQ(Run("win\nwait 3\n"), 0) << err;
    EXPECT_NE(out.find(" PreLevelSuccess"), std::string::npos) << out;
    // The leading space keeps this from matching inside PreLevelSuccess, which the check above has
    // just found.
    EXPECT_NE(out.find(" LevelSuccess"), std::string::npos) << "the win reward ran on" << out;
    // Without a level on the board there is nothing to win.
    options.levelFile.reset();
    EXPECT_EQ(Run("win\n"), 1);
    EXPECT_NE(err.find("moves.txt:1: win: no level is being played"), std::string::npos) << err;
}

// The shipped game: everything its start leaves for later (the music's decoding) runs without a
// word in the log.
TEST_F(HeadlessGameTest, TheStartAndItsFirstSecondLogNoWarningOrError) {
    // Undoes the redirection made in SetUp, so the run uses the real assets. TearDown unsets the
    // variable again, which does nothing when it is already gone.
    unsetenv("RINGMERGE_ASSETS");
    options.levelFile.reset();
    options.level = 1;
    std::vector<std::string> problems;
    {
        // The sink ends with this block, before `problems`, which its callback writes to.
        engine::ScopedLogSink sink([&](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) problems.emplace_back(line);
        });
        ASSERT_EQ(Run("wait 1\n"), 0) << err;
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(HeadlessGameTest, LevelNumberPicksTheShippedFile) {
    options.levelFile.reset();
    // Picks the Level2.json written in SetUp, one stage with a single pillar of three yellows. The
    // `level` at the end of the state stays 0, so it is not the number chosen here.
    options.level = 2;
    options.state = true;
    ASSERT_EQ(Run(), 0) << err;
    EXPECT_EQ(
        test::WithoutUi(LastLine()),
        R"({"scene":"Level2","timeScale":1,"stage":0,"pillars":[["YellowObject","YellowObject","YellowObject"]],"merge":[],)"
        R"("currencies":[{"id":0,"amount":0}],"level":0})");
    // SetUp writes only levels 1 and 2, so 3 is the first number without a file.
    options.level = 3;
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(err.find("no level 3"), std::string::npos) << err;
}

#ifndef __EMSCRIPTEN__
TEST_F(HeadlessGameTest, SavedCoinsAndLevelAreReadAtStartAndKept) {
    const fs::path prefs = root / "prefs.db";
    {
        // Opened in a block of its own, so this handle is gone before the game opens the same
        // file.
        auto store = engine::SqliteStore::Open(prefs);
        ASSERT_TRUE(store);
        store->SetInt("Level", 4);
        store->SetInt("Currency0", 9);
    }
    options.prefs = prefs.string();
    options.state = true;
    // From the saved 9, spending 10 is refused and spending 4 leaves 5.
    ASSERT_EQ(Run("spend 0 10\nspend 0 4\n"), 0) << err;
    // The state line starts at the first brace, so cutting there leaves just the replies to the
    // commands.
    EXPECT_EQ(out.substr(0, out.find('{')), "spend refused\nspend ok\n");
    EXPECT_NE(LastLine().find(R"("currencies":[{"id":0,"amount":5}],"level":4})"),
              std::string::npos)
        << LastLine();
    auto store = engine::SqliteStore::Open(prefs);
    ASSERT_TRUE(store);
    // The fallback -1 tells a missing key from a stored amount.
    EXPECT_EQ(store->GetInt("Currency0", -1), 5);
}

TEST_F(HeadlessGameTest, PrefsFileIsReadAndKept) {
    const fs::path prefs = root / "prefs.db";
    {
        auto store = engine::SqliteStore::Open(prefs);
        ASSERT_TRUE(store);
        store->SetInt("Level", 4);
    }
    options.prefs = prefs.string();
    options.trace = true;
    ASSERT_EQ(Run(), 0) << err;
    // The saved number is announced although the board comes from the fixture's level file;
    // without a saved level the same event carries 0.
    EXPECT_NE(out.find("0.000 LevelStart value=4"), std::string::npos) << out;
    auto store = engine::SqliteStore::Open(prefs);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("Level", 0), 4);
}

// The settings' Symbols switch, tapped as a player would, hides the rings' symbols and is read
// again at the next launch; a second tap brings them back.
TEST_F(HeadlessGameTest, TheSymbolsSwitchIsTappedInTheSettingsAndKeptForTheNextLaunch) {
    const fs::path prefs = root / "prefs.db";
    options.prefs = prefs.string();
    const std::string tap =
        "wait 0.5\nraise SettingsPanelOpenCall\nwait 0.6\ntap @ui:SymbolsToggle\nwait 0.2\n";
    struct Case {
        const char* script;
        bool shown;
    };
    // The four runs share one prefs file, so each starts from what the one before it saved: shown
    // by default, tapped off, still off, tapped on again. Reordering the cases would break the
    // expectations.
    for (const Case c : {Case{"wait 0.5\n", true}, Case{tap.c_str(), false},
                         Case{"wait 0.5\n", false}, Case{tap.c_str(), true}}) {
        SCOPED_TRACE(c.script);
        ASSERT_EQ(Run(c.script), 0) << err;
        EXPECT_EQ(RingSymbols::Shown(), c.shown);
        auto store = engine::SqliteStore::Open(prefs);
        ASSERT_TRUE(store);
        // The fallback 1 equals the default, so the first run passes whether or not an untouched
        // switch is stored.
        EXPECT_EQ(store->GetInt(RingSymbols::kStoreKey, 1), c.shown ? 1 : 0);
    }
}
#endif

}  // namespace
}  // namespace automation
