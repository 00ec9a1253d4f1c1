/*
 * Runs the command line: the first word picks one of four commands, which parses its own options,
 * calls the level functions and returns an exit code. The commands share one path: build an
 * Arguments value, read the options from it, test args.ok(), and start the work after that.
 * Results go to out, while problems, failures and the note on a generated level go to err, so the
 * output can be piped. The merge capacity from the solve options is handed to each step, so that
 * solver, casual player and printed text agree on it.
 */
#include "tools/level/LevelTool.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/gameplay/data/LevelDataLoader.h"
#include "game/gameplay/rules/LevelScript.h"
#include "tools/level/Arguments.h"
#include "tools/level/BoardLayout.h"
#include "tools/level/LevelCheck.h"
#include "tools/level/LevelCurve.h"
#include "tools/level/LevelGenerate.h"

namespace {

// Usage errors exit with 2, while 1 stands for a level that fails or work that could not be done,
// so a calling script can tell them apart.
constexpr int kUsage = 2;
constexpr int kShippedMergeSlots = 7;  // platforms of the shipped level scene

// Words a move as "tap   s0.p2 -> s0.p0" or "drag  s0.p1 -> merge", followed by the name of the
// ring's type. The two verbs are padded to one width so that the lines align.
std::string MoveText(const rules::PlayedMove& p) {
    std::string text = p.tap ? "tap   s" : "drag  s";
    text += std::to_string(p.stage);
    text += ".p";
    text += std::to_string(p.move.from);
    text += " -> ";
    // The merge area is a special target value, not a pillar index, so it must be tested before
    // the target is printed as a pillar.
    if (p.move.to == rules::kMergeArea) {
        text += "merge";
    } else {
        text += 's';
        text += std::to_string(p.stage);
        text += ".p";
        text += std::to_string(p.move.to);
    }
    text += "  ";
    text += ObjectTypeName(p.ring);
    if (p.merged) text += "  (merges)";
    return text;
}

// Reads the two options that the four commands share, which gives them the same defaults and
// ranges. The result is args.ok(), so a caller can also ignore it and ask args.ok() later, as
// Generate does.
bool SolveOptionsFrom(Arguments& args, rules::SolveOptions& options) {
    options.mergeSlots = static_cast<int>(
        args.Integer("--merge-slots", kShippedMergeSlots, 1, rules::kMaxMergeSlots));
    options.maxStates =
        static_cast<size_t>(args.Integer("--max-states", 2'000'000, 1, 200'000'000));
    return args.ok();
}

// Returns the exit code so that a command can report the error and leave in one statement.
int UsageError(std::ostream& err, const std::string& command, const std::string& text) {
    err << "ringmerge-level " << command << ": " << text << " (see ringmerge-level --help)\n";
    return kUsage;
}

void PrintProblems(const LevelCheck& check, std::ostream& err) {
    for (const auto& p : check.report.problems()) err << p.Line() << "\n";
}

// Goes through all the files even after a failure. The exit code can change from 0 to 1 but not
// back, so one bad file marks the whole run.
int Check(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    Arguments args(words, {"--merge-slots", "--max-states"}, {"--json", "--strict"});
    rules::SolveOptions options;
    if (!SolveOptionsFrom(args, options)) return UsageError(err, "check", args.error());
    if (args.positional().empty()) return UsageError(err, "check", "no level file given");
    bool json = args.Flag("--json");
    int code = 0;
    for (const std::string& file : args.positional()) {
        LevelCheck check = CheckLevelFile(file, options);
        if (json) {
            // The JSON object holds the errors and warnings itself, so they are not printed to err
            // as well.
            out << SummaryJson(check, options) << "\n";
        } else {
            PrintProblems(check, err);
            out << SummaryLine(check, options) << "\n";
        }
        if (!check.winnable()) code = 1;
        // A file with errors that did not load already gives 1 through winnable(); this adds files
        // that can be won but have warnings.
        if (args.Flag("--strict") && !check.report.problems().empty()) code = 1;
    }
    return code;
}

// Proves the level and prints one shortest win, as a numbered list or as a script. Problems and
// failures go to err, so the script on out can be redirected into a file as it stands.
int Solve(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    Arguments args(words, {"--merge-slots", "--max-states", "--jump-time"}, {"--script"});
    rules::SolveOptions options;
    if (!SolveOptionsFrom(args, options)) return UsageError(err, "solve", args.error());
    rules::ScriptTiming timing;
    // The default is the value that ScriptTiming starts with, so leaving the option out changes
    // nothing.
    timing.jumpTime = args.Number("--jump-time", timing.jumpTime, 0, 5);
    if (!args.ok()) return UsageError(err, "solve", args.error());
    if (args.positional().size() != 1) {
        return UsageError(err, "solve", "give exactly one level file");
    }
    // Just the winning line is printed, so the solver need not work out the move figures.
    options.figures = false;
    LevelCheck check = CheckLevelFile(args.positional()[0], options);
    PrintProblems(check, err);
    if (!check.winnable()) {
        err << SummaryLine(check, options) << "\n";
        return 1;
    }
    if (args.Flag("--script")) {
        out << "# " << check.file << ": a shortest win in " << check.solution.minMoves
            << " moves with " << options.mergeSlots << " merge platforms.\n";
        out << "# Written by ringmerge-level solve --script; jump time "
            << rules::ScriptSeconds(timing.jumpTime) << " s.\n";
        out << rules::WriteLevelScript(*check.level, check.solution, options.mergeSlots, timing);
        return 0;
    }
    out << check.file << ": a shortest win in " << check.solution.minMoves << " moves with "
        << options.mergeSlots << " merge platforms\n";
    std::vector<rules::PlayedMove> played =
        rules::PlayLine(*check.level, check.solution, options.mergeSlots);
    // No stage has the index -1, so the first move prints a stage heading too.
    int stage = -1;
    for (size_t i = 0; i < played.size(); ++i) {
        if (played[i].stage != stage) {
            stage = played[i].stage;
            out << "stage " << stage << "\n";
        }
        // The numbers run on across stages instead of starting again at each heading.
        out << "  " << (i + 1) << ". " << MoveText(played[i]) << "\n";
    }
    return 0;
}

// Reads the request, lets GenerateLevel search and writes the level found. Rules that go beyond
// the range of a single option, such as --empty against --pillars or --per-colour in threes, are
// left to GenerateLevel. Breaking those exits with 1, not 2.
int Generate(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    Arguments args(
        words,
        {"--stages", "--pillars", "--colours", "--seed", "--min-moves", "--limit", "--out",
         "--merge-slots", "--max-states", "--per-colour", "--empty", "--min-safe", "--max-safe",
         "--min-loss", "--max-loss", "--plays", "--attempts", "--min-detours"},
        {});
    GenerateOptions g;
    rules::SolveOptions options;
    // The result is not needed here, because args.ok() is asked again in the loop below and after
    // the last option.
    SolveOptionsFrom(args, options);
    // A missing option is reported while the arguments are otherwise in order; an earlier error
    // has precedence and is reported further down.
    for (const char* required : {"--stages", "--pillars", "--colours"}) {
        if (args.ok() && !args.Has(required)) {
            return UsageError(err, "generate", std::string(required) + " is required");
        }
    }
    g.stages = static_cast<int>(args.Integer("--stages", 1, 1, 4));
    g.pillars = static_cast<int>(args.Integer("--pillars", 4, 2, kMaxLayoutPillars));
    g.colours = static_cast<int>(args.Integer("--colours", 3, 1, kObjectTypeColourCount));
    g.seed = static_cast<std::uint64_t>(args.Integer("--seed", 1, 0, 1'000'000'000'000LL));
    g.minMoves = static_cast<int>(args.Integer("--min-moves", 0, 0, 10'000));
    g.minDetours = static_cast<int>(args.Integer("--min-detours", 0, 0, 1'000));
    // The default 0 lies below the accepted range and means that no limit was given, so
    // PillarLimit works one out.
    g.limit = static_cast<int>(args.Integer("--limit", 0, 1, rules::kMaxPillarHeight));
    g.perColour = static_cast<int>(args.Integer("--per-colour", 3, 3, rules::kMaxPillarHeight));
    g.empty = static_cast<int>(args.Integer("--empty", 0, 0, kMaxLayoutPillars - 1));
    // Percentages become shares here. The defaults lie outside 0 to 100 and turn into -1 and 2,
    // the values that mean no target. An explicit --max-loss 100 becomes 1, which does count as a
    // target and makes the casual plays run.
    g.minSafe = args.Number("--min-safe", -100, 0, 100) / 100;
    g.maxSafe = args.Number("--max-safe", 200, 0, 100) / 100;
    g.minLoss = args.Number("--min-loss", -100, 0, 100) / 100;
    g.maxLoss = args.Number("--max-loss", 200, 0, 100) / 100;
    g.plays = static_cast<int>(args.Integer("--plays", g.plays, 1, 100'000));
    g.attempts = static_cast<int>(args.Integer("--attempts", g.attempts, 1, 1'000'000));
    if (!args.ok()) return UsageError(err, "generate", args.error());
    if (!args.positional().empty()) {
        return UsageError(err, "generate", "unexpected '" + args.positional()[0] + "'");
    }
    std::string error;
    auto generated = GenerateLevel(g, options, &error);
    if (!generated) {
        err << "ringmerge-level generate: " << error << "\n";
        return 1;
    }
    std::string text = LevelDataLoader::Write(generated->level);
    std::string target = args.Text("--out");
    if (target.empty()) {
        out << text;
    } else {
        std::ofstream file(target, std::ios::binary);
        file << text;
        // Flushing before the test brings out write errors that would otherwise stay in the buffer
        // until the file closes. A file that could not be opened fails here too.
        if (!file.flush()) {
            err << "ringmerge-level generate: cannot write " << target << "\n";
            return 1;
        }
    }
    // SummaryLine needs a check, and this level did not come from a file, so one is put together
    // by hand. Setting level is what makes valid() true. The line goes to err because out may hold
    // the level itself.
    LevelCheck check;
    check.file = target.empty() ? "generated level" : target;
    check.level = generated->level;
    check.solution = generated->solution;
    err << SummaryLine(check, options);
    // Plays stay at 0 unless a loss target was set, and the casual loss is then left out.
    if (generated->casual.plays > 0) {
        err << ", casual loss " << generated->casual.losses << "/" << generated->casual.plays;
    }
    err << " (seed " << g.seed << ", try " << generated->attempt << ")\n";
    return 0;
}

// Reports a failed write itself, so the caller has only to return 1.
bool WriteText(const std::string& path, const std::string& text, std::ostream& err,
               const std::string& command) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (file.flush()) return true;
    err << "ringmerge-level " << command << ": cannot write " << path << "\n";
    return false;
}

// Single quotes keep the shell from reading anything in a path.
std::string ShellQuoted(const std::string& text) {
    // A single quote cannot be escaped inside single quotes, so it ends the string, adds an
    // escaped quote and starts a new string: a'b becomes 'a'\''b'.
    std::string quoted(1, '\'');
    for (char c : text) {
        if (c == '\'') {
            quoted.append("'\\''");
        } else {
            quoted.push_back(c);
        }
    }
    quoted.push_back('\'');
    return quoted;
}

// Measures the levels in argument order, then prints the summary and writes the CSV and the
// picture if asked. A level without a proven win sets the exit code to 1 but does not stop the
// run, while a failed write or plot ends it at once.
int Curve(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    Arguments args(words, {"--plays", "--seed", "--csv", "--plot", "--merge-slots", "--max-states"},
                   {});
    rules::SolveOptions options;
    if (!SolveOptionsFrom(args, options)) return UsageError(err, "curve", args.error());
    CasualBotOptions bot;
    // The casual player must have the same merge capacity as the solver, or its loss rate would
    // belong to a different game.
    bot.mergeSlots = options.mergeSlots;
    bot.plays = static_cast<int>(args.Integer("--plays", bot.plays, 1, 1'000'000));
    bot.seed = static_cast<std::uint64_t>(args.Integer("--seed", 1, 0, 1'000'000'000'000LL));
    if (!args.ok()) return UsageError(err, "curve", args.error());
    if (args.positional().empty()) return UsageError(err, "curve", "no level file given");
    std::vector<CurvePoint> points;
    int code = 0;
    for (const std::string& file : args.positional()) {
        // The size is read before the point is added, so the first file sees 0 points and gets
        // index 1.
        points.push_back(MeasureLevel(static_cast<int>(points.size()) + 1, file, options, bot));
        PrintProblems(points.back().check, err);
        // Flushing shows a level's line as soon as it is measured, before the next level starts.
        out << CurveLine(points.back(), options) << "\n" << std::flush;
        if (!points.back().check.winnable()) code = 1;
    }
    out << CurveSummary(points);
    std::string csv = CurveCsv(points, options);
    std::string csvPath = args.Text("--csv");
    if (!csvPath.empty() && !WriteText(csvPath, csv, err, "curve")) return 1;
    std::string plot = args.Text("--plot");
    if (!plot.empty()) {
        // The plot script is given a file, so without --csv a temporary one is written. The
        // process id in its name keeps runs at the same time from using the same file.
        std::string data = csvPath;
        if (data.empty()) {
            data = (std::filesystem::temp_directory_path() /
                    ("ringmerge-curve-" + std::to_string(::getpid()) + ".csv"))
                       .string();
            if (!WriteText(data, csv, err, "curve")) return 1;
        }
        std::string command =
            ShellQuoted(RINGMERGE_PLOT_SCRIPT) + " " + ShellQuoted(data) + " " + ShellQuoted(plot);
        // system() waits for the command to end, so the temporary file can go right after it,
        // whether or not the drawing worked. A file named with --csv is kept.
        int status = std::system(command.c_str());
        if (csvPath.empty()) std::filesystem::remove(data);
        if (status != 0) {
            err << "ringmerge-level curve: " << plot << " was not drawn (" << RINGMERGE_PLOT_SCRIPT
                << " failed; it needs Debian's python3-matplotlib)\n";
            return 1;
        }
    }
    return code;
}

}  // namespace

// In this raw string quotes and backslashes need no escapes, but a closing parenthesis directly
// followed by a double quote would end it. The defaults named in the text, such as 300 plays, 400
// tries and 2000000 states, repeat values set in the code, so change both together.
std::string LevelToolHelp() {
    return R"(ringmerge-level: checks, solves and generates Ringmerge level files.

Usage:
  ringmerge-level check FILE... [--json] [--strict] [--merge-slots N] [--max-states N]
  ringmerge-level solve FILE [--script] [--merge-slots N] [--max-states N] [--jump-time S]
  ringmerge-level generate --stages N --pillars P --colours C [--seed S] [--min-moves M]
                           [--min-detours D] [--limit L] [--per-colour K] [--empty E]
                           [--min-loss %] [--max-loss %] [--min-safe %] [--max-safe %]
                           [--plays N] [--attempts N] [--out FILE]
  ringmerge-level curve FILE... [--plays N] [--seed S] [--csv OUT] [--plot OUT.png]
  ringmerge-level --help

check     Validates each level file like the game does (every problem with file and JSON path)
          and proves it winnable or not. One line per level; with --json one JSON object per
          level and line (file, valid, winnable, min_moves, merge_slots, stage_moves, detours,
          first_moves, first_moves_winning, safe_move_share, peak_merge, states, reason, errors,
          warnings). Exits with 1 if any file is invalid, not winnable or too big to prove, and
          with --strict also if any file has a warning (an unknown field, say).
solve     Prints a shortest winning line, move by move ("tap s0.p2 -> s0.p0"; "drag s0.p1 ->
          merge"), or with --script the automation script of the headless game that plays it
          (tap/press/move/release at @sK.pL and @merge, and waits sized for a ring jump of
          --jump-time seconds, 0.5 by default).
generate  Writes a new winnable level (stages of P pillars of --limit rings, --per-colour K
          rings of each of C colours, 3 by default, --empty E of the pillars left empty) to
          standard output or --out FILE. Targets: --min-moves for a longer shortest win,
          --min-detours for a level that needs pillar-to-pillar moves (decoys: sending every
          ring straight to the merge area loses),
          --min-safe/--max-safe for the share of safe moves and --min-loss/--max-loss for the
          casual player's loss rate over --plays games (200), in percent. Up to --attempts
          random levels (400) are tried; the same --seed gives the same level.
curve     Measures the difficulty curve of levels in the order given: one line per level
          (index, file, moves, detours, safe moves, peak merge area, casual loss rate), then
          the average loss of each third, the levels at 30 % or more and the hardest. --csv
          writes the figures as CSV, --plot draws them as a PNG (python3 with matplotlib, via
          tools/level/plot_curve.py). The casual player plays each level --plays times (300)
          from --seed (1): uniformly random among the legal moves, but taking a move that
          completes a triple, when there is one, half of the time; a game longer than three
          times the level's ring count counts as lost ("too slow" on the line).

Options:
  --merge-slots N   merge platforms (the merge area's capacity); 7, as in the shipped scene
  --max-states N    the work bound: distinct states stored per stage (2000000); a level that
                    needs more is reported as NOT PROVEN, never as winnable

Rules modelled: a move lifts the top ring of a pillar (only while a merge platform is free)
and drops it on another pillar with room (a drag, any colour) or into the merge area (a drag
onto the area or onto a full pillar, or a tap that finds no match). A tap sends the ring to
the first other pillar of the stage, in build order, whose top ring has its colour and that
has room. Putting a ring back on its own pillar is no move. A ring joins the merge area behind
the first ring or pair of its colour, else at the end; three of a colour side by side merge.
The level is lost when the merge area is full after an arrival's merges. A stage is complete
when all its rings have merged; the next stage starts with an empty merge area.

Difficulty figures (on the check line):
  moves         lift-and-drop moves of a shortest win (stages added up). Every ring enters the
                merge area once, so this is at least the number of rings.
  detours       pillar-to-pillar moves that a shortest win cannot do without: 0 means the level
                can be played by sending rings to the merge area in a good order.
  first moves winning  a/b: of the b moves open at the start, a keep the level winnable.
  safe moves    of all moves open to the player along the shortest win, the share after which
                the level can still be won; low values mean many traps.
  peak merge area  most merge platforms taken at once on that line, counting the ring that
                arrives before its triple leaves; near the capacity means a tight level.
  states        distinct board states the search stored to find the shortest win.
)";
}

// The words must come without the program name, because args[0] is taken as the command and the
// rest is passed on to it. Help exits with 0, while an empty list or an unknown command is a usage
// error.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "ringmerge-level: no command given (see ringmerge-level --help)\n";
        return kUsage;
    }
    const std::string& command = args[0];
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        out << LevelToolHelp();
        return 0;
    }
    if (command == "check") return Check(rest, out, err);
    if (command == "solve") return Solve(rest, out, err);
    if (command == "generate") return Generate(rest, out, err);
    if (command == "curve") return Curve(rest, out, err);
    err << "ringmerge-level: unknown command '" << command << "' (see ringmerge-level --help)\n";
    return kUsage;
}
