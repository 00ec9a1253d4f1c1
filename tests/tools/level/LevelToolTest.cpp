/*
 * Drives the level tool in process: the tests pass an argument list to RunLevelTool with string
 * streams for output and errors, then check the exit code and both texts. Levels are built as JSON
 * text by Pillar and Level, written to a folder that lives as long as one test, and handed over by
 * path. Where text alone proves little, the result is checked another way: scripts are replayed on
 * the rules model, generated levels are loaded and counted or run through check, and loss figures
 * are compared with PlayCasually. Exit code 0 means success, 1 a level or request that fails, and
 * 2 a mistake in the command line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/gameplay/data/LevelDataLoader.h"
#include "game/gameplay/rules/LevelGame.h"
#include "tools/level/CasualBot.h"
#include "tools/level/LevelTool.h"

namespace {

namespace fs = std::filesystem;

// What one run left behind. Output and errors stay apart because the tests also check which of the
// two a message lands in.
struct ToolRun {
    int code;
    std::string out, err;
};

// Calls the tool's entry function directly, so no program is started and the arguments begin with
// the command, without a program name.
ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = RunLevelTool(args, out, err);
    return {code, out.str(), err.str()};
}

// JSON for one pillar, one letter per ring: R is red, B is blue and whatever else is green.
// Pillar("GBB", 3, -1) gives green, blue, blue with limit 3 at x = -1; an empty string gives an
// empty ObjectTypes array, which is a pillar without rings.
std::string Pillar(const std::string& rings, int limit, float x = 0) {
    std::string colours;
    for (char c : rings) {
        if (!colours.empty()) colours += ", ";
        colours += c == 'R' ? "\"RedObject\"" : c == 'B' ? "\"BlueObject\"" : "\"GreenObject\"";
    }
    return R"({"SpawnPosition": [)" + std::to_string(x) + R"(, 0, 0], "PillorLimit": )" +
           std::to_string(limit) + R"(, "ObjectTypes": [)" + colours + "]}";
}

// Joins pillar texts into a whole level file. The outer vector holds the stages in play order, the
// inner ones the pillars, whose position is the index that later appears as p in addresses such as
// s0.p1.
std::string Level(const std::vector<std::vector<std::string>>& stages) {
    std::string text = R"({"LevelStartInfos": [)";
    for (size_t s = 0; s < stages.size(); ++s) {
        text += s ? ", " : "";
        text += R"({"SpawnInfos": [)";
        // The brackets matter: + binds tighter than ?:, so without them each pillar after the
        // first would add only its comma.
        for (size_t p = 0; p < stages[s].size(); ++p) text += (p ? ", " : "") + stages[s][p];
        text += "]}";
    }
    return text + "]}";
}

// Level files in a private folder.
class LevelToolTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep apart tests that run at the same time in separate
        // processes.
        dir = fs::temp_directory_path() /
              ("ringmerge_level_tool_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string File(const std::string& name, const std::string& text) {
        fs::path path = dir / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool opens it.
        std::ofstream(path) << text;
        return path.string();
    }
    fs::path dir;
};

// Two stages; the second needs a drag: tapping the top B would send it onto the other B.
std::string TwoStages() {
    // Each stage holds three rings of two colours, six in all, so the shortest win is 6 + 6 = 12
    // moves, one per ring, as long as there are enough merge platforms.
    return Level({{Pillar("RRR", 3, -1), Pillar("BBB", 3, 1)},
                  {Pillar("GBB", 3, -1), Pillar("BGG", 3, 0), Pillar("", 2, 1)}});
}

// One line per file goes to the output in argument order, while the details of errors and warnings
// go to the error stream. A single bad file makes the whole run exit with 1.
TEST_F(LevelToolTest, CheckReportsOneLinePerLevelAndFailsOnAnyBadOne) {
    std::string good = File("good.json", TwoStages());
    // Four red and two blue rings: the file is well formed, but neither count divides by three, so
    // it loads with a warning and cannot be won.
    std::string odd = File("odd.json", Level({{Pillar("RRRR", 4), Pillar("BB", 3)}}));
    // Two separate errors in one pillar, a negative limit and an unknown colour. The expected
    // count of 2 shows that checking goes on after the first.
    std::string broken = File("broken.json", R"({"LevelStartInfos": [{"SpawnInfos": [
        {"SpawnPosition": [0, 0, 0], "PillorLimit": -1, "ObjectTypes": ["Pink"]}]}]})");

    ToolRun ok = Tool({"check", good});
    EXPECT_EQ(ok.code, 0) << ok.err;
    // substr(1) drops the opening brace of the level, so that the Note field can be put in front
    // of the existing ones.
    std::string noted = File("noted.json", R"({"Note": "x", )" + TwoStages().substr(1));
    EXPECT_EQ(Tool({"check", noted}).code, 0) << "an unknown field is only a warning";
    EXPECT_EQ(Tool({"check", "--strict", noted}).code, 1) << "which --strict refuses";
    // rfind with start position 0 can match only at the very beginning, so this is a "starts with"
    // test. The rest of the line is left open on purpose by the comparison.
    EXPECT_EQ(ok.out.rfind(good + ": winnable in 12 moves (stages 6 + 6); detours 0", 0), 0u)
        << ok.out;

    ToolRun all = Tool({"check", good, odd, broken});
    EXPECT_EQ(all.code, 1);
    std::istringstream lines(all.out);
    std::string line;
    std::vector<std::string> summary;
    while (std::getline(lines, line)) summary.push_back(line);
    ASSERT_EQ(summary.size(), 3u) << all.out;
    EXPECT_EQ(summary[1], odd +
                              ": NOT WINNABLE: stage 0: colour counts are not multiples of "
                              "three (BlueObject 2, RedObject 4)");
    EXPECT_EQ(summary[2], broken + ": invalid (2 errors)");
    EXPECT_NE(all.err.find(broken + ": $.LevelStartInfos[0].SpawnInfos[0].PillorLimit: expected a "
                                    "non-negative integer, found -1"),
              std::string::npos)
        << all.err;
    EXPECT_NE(all.err.find(odd + ": $.LevelStartInfos[0]: warning: colour counts"),
              std::string::npos);
}

// Covers three outcomes in one run: a winnable level, a valid one that cannot be won, and a file
// that does not exist. Each still gets its own JSON object, one per line, and the option may
// follow the file names.
TEST_F(LevelToolTest, CheckJsonHasTheFieldsToolsRelyOn) {
    std::string good = File("good.json", TwoStages());
    std::string odd = File("odd.json", Level({{Pillar("RRRR", 4), Pillar("BB", 3)}}));
    std::string missing = (dir / "missing.json").string();
    ToolRun run = Tool({"check", "--json", good, odd, missing, "--merge-slots", "4"});
    EXPECT_EQ(run.code, 1);
    std::istringstream lines(run.out);
    std::string line;
    std::vector<nlohmann::json> objects;
    while (std::getline(lines, line)) objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]["file"], good);
    EXPECT_EQ(objects[0]["valid"], true);
    EXPECT_EQ(objects[0]["winnable"], true);
    // Four platforms cannot hold G, B, B and G: the second stage needs one pillar move more.
    EXPECT_EQ(objects[0]["min_moves"], 13);
    EXPECT_EQ(objects[0]["merge_slots"], 4);
    // The first stage keeps its 6 moves and the second takes 7, which gives the total of 13 and
    // the one detour checked around this line.
    EXPECT_EQ(objects[0]["stage_moves"], nlohmann::json::parse("[6, 7]"));
    EXPECT_EQ(objects[0]["detours"], 1);
    EXPECT_EQ(objects[1]["winnable"], false);
    EXPECT_TRUE(objects[1]["min_moves"].is_null());
    EXPECT_EQ(objects[1]["warnings"].size(), 1u);
    EXPECT_EQ(objects[2]["valid"], false);
    // Null rather than false: a file that could not be read has no answer, unlike the odd level,
    // which was examined and found unwinnable.
    EXPECT_TRUE(objects[2]["winnable"].is_null());
    EXPECT_EQ(objects[2]["errors"][0], missing + ": no such file");
}

// Plays a script the way the headless game reads it, on the rules model.
bool ScriptWins(const std::string& script, const LevelData& level, double* stageWait) {
    // Each script line is one command with at most one argument. The replay stops with false as
    // soon as the model turns down a tap or a drag, so a true result means that the moves were
    // accepted and the game ended won.
    std::string error;
    auto game = rules::LevelGame::FromLevel(level, 7, &error);
    std::istringstream lines(script);
    std::string line;
    int pressed = -1, over = rules::kNoPillar, stage = 0;
    double lastWait = 0;
    // Turns an address into a pillar index: "@s1.p2" gives 2, and "@merge" gives the merge area.
    // The stage in the address must be the one in play, which catches a script that moves on too
    // early or too late.
    auto pillarOf = [&](const std::string& at) {
        if (at == "@merge") return rules::kMergeArea;
        int s = -1, p = -1;
        EXPECT_EQ(std::sscanf(at.c_str(), "@s%d.p%d", &s, &p), 2) << at;
        EXPECT_EQ(s, game->stage()) << "the script addresses the stage in play: " << at;
        return p;
    };
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string command, at;
        // For a command without an argument, such as release, the second word simply stays empty.
        words >> command >> at;
        if (command == "wait") {
            lastWait = std::stod(at);
        } else if (command == "tap") {
            if (!game->Tap(pillarOf(at))) return false;
        } else if (command == "press") {
            pressed = pillarOf(at);
            // Starting on the pressed pillar means that a release without a move in between is
            // passed on as a drag from the pillar to itself.
            over = pressed;
        } else if (command == "move") {
            // Only the last move before the release counts, as the rules model takes just a start
            // and an end.
            over = pillarOf(at);
        } else if (command == "release") {
            if (!game->Drag(pressed, over)) return false;
        } else {
            ADD_FAILURE() << "unknown command: " << line;
            return false;
        }
        // Checked after every command, because a tap or a release may clear the stage. Setting the
        // wait to 0 marks it as still to be filled in.
        if (game->stage() != stage) {
            stage = game->stage();
            *stageWait = 0;
        }
        // Keeps the first wait after the latest stage change; later waits find a value other than
        // 0 and leave it. The caller starts with -1, so waits in the first stage are not recorded,
        // and a script that never changes stage fails the caller's check.
        if (command == "wait" && *stageWait == 0) *stageWait = lastWait;
    }
    return game->won();
}

TEST_F(LevelToolTest, SolveScriptPlaysTheWin) {
    std::string file = File("good.json", TwoStages());
    ToolRun run = Tool({"solve", file, "--script", "--jump-time", "0.4"});
    ASSERT_EQ(run.code, 0) << run.err;
    engine::AssetReport report;
    auto level = LevelDataLoader::Load(file, report);
    ASSERT_TRUE(level);
    double stageWait = -1;
    EXPECT_TRUE(ScriptWins(run.out, *level, &stageWait)) << run.out;
    // 1.4 is the 0.4 s given as the jump time plus the 1 s slide.
    EXPECT_GE(stageWait, 1.4) << "the next stage slides in for 1 s after the last burst";
    EXPECT_NE(run.out.find("press @s1.p"), std::string::npos) << "the second stage needs a drag";
    EXPECT_NE(run.out.find("tap @s0.p"), std::string::npos);

    ToolRun moves = Tool({"solve", file});
    EXPECT_EQ(moves.code, 0);
    // Without --script the same win is printed as a numbered list. The compared text ends before
    // the pillar number, so any pillar of stage 0 may come first.
    EXPECT_EQ(
        moves.out.rfind(file + ": a shortest win in 12 moves with 7 merge platforms\nstage 0\n"
                               "  1. tap   s0.p",
                        0),
        0u)
        << moves.out;
}

// The output must stay empty, so that a caller who redirects it to a script file never gets half a
// script; the reason goes to the error stream.
TEST_F(LevelToolTest, SolveRefusesWhatCannotBeWon) {
    std::string odd = File("odd.json", Level({{Pillar("RRRR", 4), Pillar("BB", 3)}}));
    ToolRun run = Tool({"solve", odd});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find("NOT WINNABLE"), std::string::npos);
}

// The same seed must give the same bytes, and the output must be a level file that check accepts
// as it stands.
TEST_F(LevelToolTest, GenerateWritesWinnableLevelsRepeatably) {
    std::vector<std::string> args = {"generate",  "--stages", "2",      "--pillars", "4",
                                     "--colours", "3",        "--seed", "9"};
    ToolRun first = Tool(args);
    ToolRun second = Tool(args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    std::string file = File("generated.json", first.out);
    ToolRun check = Tool({"check", file});
    EXPECT_EQ(check.code, 0) << check.out << check.err;

    // Extends the earlier request, which succeeded, with a target out of reach. The search has to
    // give up after its 400 tries and say so instead of running on.
    args.push_back("--min-moves");
    args.push_back("500");
    ToolRun impossible = Tool(args);
    EXPECT_EQ(impossible.code, 1);
    EXPECT_NE(impossible.err.find("no winnable level with at least 500 moves in 400 tries"),
              std::string::npos)
        << impossible.err;

    // Refused by arithmetic: 7 colours of 3 rings make 21, and 2 pillars of 6 hold 12.
    ToolRun crowded = Tool({"generate", "--stages", "1", "--pillars", "2", "--colours", "7"});
    EXPECT_EQ(crowded.code, 1);
    EXPECT_NE(crowded.err.find("7 colours make 21 rings, more than 2 pillars of 6 hold"),
              std::string::npos)
        << crowded.err;
}

// Rings of each colour in every stage, and the pillars that start empty.
struct StageCounts {
    // A colour gets an entry only once a ring of it is seen, so the size of the map is the number
    // of colours in use.
    std::map<ObjectType, int> colours;
    int empty = 0;
};

std::vector<StageCounts> Counts(const LevelData& level) {
    std::vector<StageCounts> stages;
    for (const LevelStartInfo& stage : level.LevelStartInfos) {
        StageCounts& counts = stages.emplace_back();
        for (const SpawnInfo& pillar : stage.SpawnInfos) {
            // empty() counts as 0 or 1 here, so the sum is the number of pillars without rings.
            counts.empty += pillar.ObjectTypes.empty();
            for (ObjectType t : pillar.ObjectTypes) ++counts.colours[t];
        }
    }
    return stages;
}

// The first request fits exactly: 3 colours of 6 rings make 18, and with one of the 4 pillars
// empty the other three hold 3 x 6 = 18.
TEST_F(LevelToolTest, GenerateMeetsRingCountsEmptyPillarsAndDifficultyTargets) {
    ToolRun run =
        Tool({"generate", "--stages",   "2",  "--pillars", "4",  "--colours", "3", "--per-colour",
              "6",        "--limit",    "6",  "--empty",   "1",  "--seed",    "4", "--min-loss",
              "20",       "--max-loss", "60", "--plays",   "100"});
    ASSERT_EQ(run.code, 0) << run.err;
    std::string file = File("targets.json", run.out);
    engine::AssetReport report;
    std::optional<LevelData> level = LevelDataLoader::Load(file, report);
    ASSERT_TRUE(level) << report.Text();
    for (const StageCounts& stage : Counts(*level)) {
        EXPECT_EQ(stage.empty, 1);
        ASSERT_EQ(stage.colours.size(), 3u);
        for (auto [colour, count] : stage.colours) EXPECT_EQ(count, 6) << ObjectTypeName(colour);
    }
    // The reported loss is the casual player's over the same plays, from the curve's seed.
    CasualBotOptions bot;
    // The number of plays must match --plays, and the seed stays at its default; otherwise the
    // losses counted here could differ from those the tool reports.
    bot.plays = 100;
    CasualRecord casual = PlayCasually(*level, bot);
    EXPECT_GE(casual.LossRate(), 0.2);
    EXPECT_LE(casual.LossRate(), 0.6);
    EXPECT_NE(run.err.find("casual loss " + std::to_string(casual.losses) + "/100"),
              std::string::npos)
        << run.err;

    ToolRun safe = Tool({"generate", "--stages", "1", "--pillars", "4", "--colours", "4", "--limit",
                         "4", "--seed", "2", "--max-safe", "99"});
    ASSERT_EQ(safe.code, 0) << safe.err;
    ToolRun check = Tool({"check", "--json", File("safe.json", safe.out)});
    // The option takes a percentage and the JSON gives a share of 1, so --max-safe 99 is compared
    // with 0.99.
    EXPECT_LE(nlohmann::json::parse(check.out).at("safe_move_share").get<double>(), 0.99);

    // A decoy level: sending every ring straight to the merge area loses.
    ToolRun detour = Tool({"generate", "--stages", "1", "--pillars", "3", "--colours", "5",
                           "--limit", "8", "--empty", "1", "--seed", "1", "--min-detours", "1"});
    ASSERT_EQ(detour.code, 0) << detour.err;
    ToolRun detourCheck = Tool({"check", "--json", File("detour.json", detour.out)});
    EXPECT_GE(nlohmann::json::parse(detourCheck.out).at("detours").get<int>(), 1);

    // Each row is added to the same small base request of 3 pillars and 2 colours. The first two
    // are refused for their numbers alone; the last two run out of their 5 tries.
    struct Refusal {
        std::vector<std::string> extra;
        std::string message;
    } refusals[] = {
        {{"--per-colour", "4"}, "--per-colour: rings of a colour merge in threes"},
        {{"--empty", "3"}, "--empty: 3 empty pillars leave none of the 3 for the rings"},
        {{"--max-loss", "0", "--min-loss", "0", "--colours", "3", "--attempts", "5"},
         "casual loss 0% to 0% in 5 tries"},
        {{"--min-detours", "3", "--attempts", "5"}, "3 detours in 5 tries"},
    };
    for (const Refusal& r : refusals) {
        std::vector<std::string> args = {"generate",  "--stages", "1",       "--pillars", "3",
                                         "--colours", "2",        "--limit", "3"};
        args.insert(args.end(), r.extra.begin(), r.extra.end());
        ToolRun refused = Tool(args);
        EXPECT_EQ(refused.code, 1) << r.message;
        EXPECT_NE(refused.err.find(r.message), std::string::npos) << refused.err;
    }
}

// Compares the printed table, its summary and the CSV with figures worked out here. The easy level
// has a single pillar of six rings and never loses, which makes its row fully predictable.
TEST_F(LevelToolTest, CurvePrintsEachLevelTheThirdsAndTheCsv) {
    std::string easy = File("easy.json", Level({{Pillar("RRRBBB", 6)}}));
    // Two empty pillars invite a walk that runs past the move bound.
    std::string walk =
        File("walk.json", Level({{Pillar("RRRGGG", 6), Pillar("", 6), Pillar("", 6)}}));
    std::string odd = File("odd.json", Level({{Pillar("RRRR", 4)}}));
    std::string csv = (dir / "curve.csv").string();
    ToolRun run = Tool({"curve", easy, walk, easy, odd, "--plays", "40", "--csv", csv});
    EXPECT_EQ(run.code, 1);  // the odd level cannot be won
    std::istringstream lines(run.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);) got.push_back(line);
    // Four level lines and three summary lines: the averages, the count at 30% or more, and the
    // hardest level.
    ASSERT_EQ(got.size(), 7u) << run.out;
    EXPECT_EQ(got[0], "  1  " + easy + "  moves 6  detours 0  safe 100%  peak 3/7  loss 0.0%");
    EXPECT_NE(got[1].find("  2  " + walk + "  moves 6  detours 0"), std::string::npos);
    EXPECT_NE(got[1].find("too slow)"), std::string::npos) << got[1];
    EXPECT_NE(got[3].find("  4  " + odd + "  NOT WINNABLE"), std::string::npos) << got[3];

    // Thirds of four levels: level 1, levels 2-3, level 4 (not won, so no plays).
    CasualBotOptions bot;
    bot.plays = 40;
    std::optional<LevelData> walkLevel;
    {
        engine::AssetReport report;
        walkLevel = LevelDataLoader::Load(walk, report);
    }
    ASSERT_TRUE(walkLevel);
    CasualRecord walked = PlayCasually(*walkLevel, bot);
    char middle[16];
    // The middle third holds the walk level and the easy one, whose loss is 0, so its average is
    // half the walk level's loss.
    std::snprintf(middle, sizeof middle, "%.1f%%", walked.LossRate() * 100 / 2);
    EXPECT_EQ(got[4], std::string("average loss: first third 0.0%, middle ") + middle +
                          ", last third 0.0%");
    // Only the walk level can reach 30%, so the count is 1 or 0. The total is still 4, as the
    // unwinnable level is included.
    EXPECT_EQ(got[5], std::string("levels at 30% or more: ") +
                          (walked.LossRate() >= 0.3 ? "1" : "0") + " of 4");
    EXPECT_EQ(got[6].rfind("hardest: 2 " + walk, 0), 0u) << got[6];

    std::ifstream written(csv);
    std::string header, first, second;
    std::getline(written, header);
    std::getline(written, first);
    std::getline(written, second);
    EXPECT_EQ(header,
              "index,file,moves,detours,safe_move_share,peak_merge,merge_slots,plays,loss_rate");
    // The CSV gives the loss as a fraction with four decimals, where the printed table uses a
    // percentage with one.
    EXPECT_EQ(first, "1," + easy + ",6,0,1.000,3,7,40,0.0000");
    char loss[16];
    std::snprintf(loss, sizeof loss, "%.4f", walked.LossRate());
    EXPECT_EQ(second, "2," + walk + ",6,0,1.000,3,7,40," + loss);
}

// The whole error text is compared, including the closing line break, so extra output on the error
// stream fails the test too. The a.json named here is not created by the test: the complaint must
// be about the arguments, not the file.
TEST(LevelToolUsage, MistakesGetOneSentenceAndExitTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{}, "ringmerge-level: no command given (see ringmerge-level --help)\n"},
        {{"frob"}, "ringmerge-level: unknown command 'frob' (see ringmerge-level --help)\n"},
        {{"check"}, "ringmerge-level check: no level file given (see ringmerge-level --help)\n"},
        {{"check", "a.json", "--merge-slots", "x"},
         "ringmerge-level check: --merge-slots: expected a whole number from 1 to 16, found 'x' "
         "(see ringmerge-level --help)\n"},
        {{"check", "a.json", "--merge-slots"},
         "ringmerge-level check: --merge-slots needs a value (see ringmerge-level --help)\n"},
        {{"check", "a.json", "--fast"},
         "ringmerge-level check: unknown option '--fast' (see ringmerge-level --help)\n"},
        {{"solve", "a.json", "b.json"},
         "ringmerge-level solve: give exactly one level file (see ringmerge-level --help)\n"},
        {{"generate", "--pillars", "3"},
         "ringmerge-level generate: --stages is required (see ringmerge-level --help)\n"},
        {{"generate", "--stages", "9", "--pillars", "3", "--colours", "2"},
         "ringmerge-level generate: --stages: expected a whole number from 1 to 4, found '9' (see "
         "ringmerge-level --help)\n"},
        {{"generate", "--stages", "1", "--pillars", "3", "--colours", "2", "--max-loss", "120"},
         "ringmerge-level generate: --max-loss: expected a number from 0 to 100, found '120' "
         "(see ringmerge-level --help)\n"},
        {{"curve"}, "ringmerge-level curve: no level file given (see ringmerge-level --help)\n"},
        {{"curve", "a.json", "--plays", "0"},
         "ringmerge-level curve: --plays: expected a whole number from 1 to 1000000, found '0' "
         "(see ringmerge-level --help)\n"},
    };
    for (const Case& c : cases) {
        ToolRun run = Tool(c.args);
        EXPECT_EQ(run.code, 2) << c.message;
        EXPECT_EQ(run.err, c.message);
    }
    // Help that was asked for is a success and goes to the output, not to the error stream.
    ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out, LevelToolHelp());
}

}  // namespace
