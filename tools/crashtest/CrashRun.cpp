#include "tools/crashtest/CrashRun.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/storage/SqliteStore.h"
#include "game/levels/LevelList.h"

namespace crashtest {

namespace fs = std::filesystem;

namespace {

// Menu, then three rounds of: a switch flipped in the settings, the level won, the next level.
const char* kScript =
    "wait 0.3\ntap @ui:LevelButton\nwait 0.6\ntap @ui:PlayButton\nwait 2.5\n"
    "tap @ui:SettingsButton\nwait 0.6\ntap @ui:SoundToggle\nwait 0.2\n"
    "tap @ui:SettingsCloseButton\nwait 0.6\nwin\nwait 6\ntap @ui:NextButton\nwait 2.5\n"
    "tap @ui:SettingsButton\nwait 0.6\ntap @ui:VibrationToggle\nwait 0.2\n"
    "tap @ui:SettingsCloseButton\nwait 0.6\nwin\nwait 6\ntap @ui:NextButton\nwait 2.5\n"
    "win\nwait 6\ntap @ui:NextButton\nwait 2.5\n";

struct Saved {
    int level = 0;
    int coins = 0;
};

struct RunReport {
    int startedLevel = 0;      // the highest "LevelStart value=N": played, not necessarily saved
    int reportedLevel = 0;     // the highest "Level=N" on a "Saved" line
    int reportedCoins = -1;    // "Currency0=C" on the last "Saved" line naming it; -1: none
    bool killedInWin = false;  // after a PreLevelSuccess and before its LevelFinish
};

// The number after " key=" in `line`, if the key is there.
std::optional<int> Field(const std::string& line, const std::string& key) {
    const std::string tag = " " + key + "=";
    const size_t at = line.find(tag);
    if (at == std::string::npos) return std::nullopt;
    return std::atoi(line.c_str() + at + tag.size());
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

RunReport ReadTrace(const std::string& trace) {
    RunReport report;
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(" LevelStart ") != std::string::npos)
            report.startedLevel = std::max(report.startedLevel, Field(line, "value").value_or(0));
        if (line.find(" PreLevelSuccess") != std::string::npos) report.killedInWin = true;
        if (line.find(" LevelFinish") != std::string::npos) report.killedInWin = false;
        if (line.find(" Saved ticket=") != std::string::npos) {
            if (std::optional<int> level = Field(line, "Level"))
                report.reportedLevel = std::max(report.reportedLevel, *level);
            if (std::optional<int> coins = Field(line, "Currency0")) report.reportedCoins = *coins;
        }
    }
    return report;
}

// Runs the game on `store`; killed after `killAfter` unless it is empty. Returns its wall time.
double RunGame(const CrashOptions& options, const fs::path& store, const fs::path& script,
               const fs::path& output, std::optional<std::chrono::microseconds> killAfter,
               bool& exitedCleanly) {
    // A child killed before it opened its output must not leave the last run's trace to be
    // read as its own; and lines still buffered here must not be written again by the child.
    std::error_code ec;
    fs::remove(output, ec);
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const std::string storeArg = store.string(), scriptArg = script.string();
        std::FILE* out = std::freopen(output.c_str(), "w", stdout);
        std::FILE* err = std::freopen((output.string() + ".err").c_str(), "w", stderr);
        if (!out || !err) _exit(126);
        execl(options.game.c_str(), "ringmerge", "--headless", "--prefs", storeArg.c_str(),
              "--trace", "--script", scriptArg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads the store as the game would, naming every value that is not whole.
std::optional<Saved> ReadStore(const fs::path& path, std::vector<std::string>& problems) {
    auto store = engine::SqliteStore::Open(path);
    if (!store) {
        problems.push_back("the store cannot be opened");
        return std::nullopt;
    }
    if (!store->movedAsidePath().empty()) {
        problems.push_back("the store was broken and had to be moved aside");
        return std::nullopt;
    }
    Saved saved;
    auto intValue = [&](const char* key, int& out, int min, int max) {
        std::optional<engine::StoredValue> v = store->Get(key);
        if (!v) return;
        if (!std::holds_alternative<int32_t>(*v)) {
            problems.push_back(std::string("\"") + key + "\" is not an integer");
            return;
        }
        out = std::get<int32_t>(*v);
        if (out < min || out > max)
            problems.push_back(std::string("\"") + key + "\" is " + std::to_string(out));
    };
    intValue("Level", saved.level, 0, 1 << 20);
    intValue("Currency0", saved.coins, 0, 1 << 30);
    for (const char* key : {"SoundFxState", "MusicState", "VibrationState"}) {
        int on = 1;
        intValue(key, on, 0, 1);
    }
    if (std::optional<engine::StoredValue> v = store->Get("LevelList")) {
        std::vector<int> order;
        std::string error;
        if (!std::holds_alternative<std::string>(*v) ||
            !DecodeLevelList(std::get<std::string>(*v), order, error) || order.empty())
            problems.push_back("\"LevelList\" is not a whole level order: " + error);
        for (int entry : order)
            if (entry < 0) problems.push_back("\"LevelList\" holds " + std::to_string(entry));
    }
    return saved;
}

}  // namespace

int RunCrashTest(const CrashOptions& options, std::FILE* out) {
    std::error_code ec;
    const fs::path folder =
        fs::temp_directory_path() / ("ringmerge-crash-test-" + std::to_string(getpid()));
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const fs::path script = folder / "play.txt";
    std::ofstream(script) << kScript;

    // One uncut run tells how long a whole play takes, so the kills spread over all of it.
    bool clean = false;
    const double whole = RunGame(options, folder / "calibration.db", script,
                                 folder / "calibration.out", std::nullopt, clean);
    if (!clean) {
        std::fprintf(out, "the game did not play the crash script to its end:\n%s\n",
                     ReadFile(folder / "calibration.out.err").c_str());
        return -1;
    }
    // Ended by its script, the game saves everything before it exits and says so: otherwise no
    // report would ever come and the killed runs would check nothing.
    const RunReport calibration = ReadTrace(ReadFile(folder / "calibration.out"));
    if (calibration.startedLevel == 0 || calibration.reportedLevel < calibration.startedLevel) {
        std::fprintf(out,
                     "the game did not report its progress saved by the end of the crash script "
                     "(level %d started, level %d reported saved)\n",
                     calibration.startedLevel, calibration.reportedLevel);
        return -1;
    }
    std::mt19937_64 random(options.seed);
    std::uniform_real_distribution<double> moment(0.0, whole * 1.1);
    int problems = 0, killedInWin = 0, levelsReached = 0;
    Saved committed;
    for (int run = 0; run < options.runs; ++run) {
        const fs::path store =
            folder / ("store" + std::to_string(run / options.runsPerStore) + ".db");
        if (run % options.runsPerStore == 0) committed = {};
        const auto killAfter =
            std::chrono::microseconds(static_cast<long long>(moment(random) * 1e6));
        const fs::path output = folder / "run.out";
        RunGame(options, store, script, output, killAfter, clean);
        const RunReport report = ReadTrace(ReadFile(output));
        killedInWin += report.killedInWin;

        std::vector<std::string> found;
        std::optional<Saved> saved = ReadStore(store, found);
        if (saved) {
            if (saved->level < committed.level || saved->level < report.reportedLevel)
                found.push_back("\"Level\" is " + std::to_string(saved->level) + ", after " +
                                std::to_string(committed.level) + " saved and " +
                                std::to_string(report.reportedLevel) + " reported");
            // Coins only grow in this play, so a value reported saved is a floor.
            const int morePaid = std::max(0, report.reportedCoins - committed.coins);
            if (saved->coins < committed.coins + morePaid)
                found.push_back("\"Currency0\" is " + std::to_string(saved->coins) + ", after " +
                                std::to_string(committed.coins) + " saved and " +
                                std::to_string(morePaid) + " more paid");
            committed = *saved;
            levelsReached = std::max(levelsReached, saved->level);
        }
        for (const std::string& f : found)
            std::fprintf(out, "run %d (killed after %.3f s): %s\n", run,
                         static_cast<double>(killAfter.count()) / 1e6, f.c_str());
        problems += static_cast<int>(found.size());
    }
    std::fprintf(out,
                 "%d runs killed at random moments (%d inside a win sequence), a whole play "
                 "taking %.2f s; up to level %d; %d problems\n",
                 options.runs, killedInWin, whole, levelsReached + 1, problems);
    if (problems == 0) fs::remove_all(folder, ec);
    return problems;
}

}  // namespace crashtest
