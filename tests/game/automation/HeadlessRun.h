#pragma once
// Plays the headless game inside a test, as `ringmerge --headless` runs, and keeps what it printed.
//
//   automation::test::ScratchFolder folder("ringmerge-puzzle");  // fresh; removed at the end
//   options.levelFile = folder.Write("level.json", levelText);
//   options.script = folder.Write("moves.txt", "tap @s0.p0\nwait 1\n");
//   automation::test::HeadlessRun run = automation::test::RunHeadless(options);
//   EXPECT_EQ(run.code, 0) << run.err;
//   EXPECT_EQ(automation::test::LastLine(run.out), R"({"stage":0,...})");

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/automation/HeadlessGame.h"

namespace automation::test {

struct HeadlessRun {
    int code = 0;
    std::string out;
    std::string err;
};

inline std::string ReadAll(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

// `scriptText`, when given, is played instead of options.script.
inline HeadlessRun RunHeadless(const AutomationOptions& options,
                               const std::string& scriptText = {}) {
    HeadlessRun run;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!out || !err) {
        ADD_FAILURE() << "no temporary file for the game's output";
        run.code = -1;
    } else {
        run.code = RunHeadlessGame(options, out, err, scriptText);
        run.out = ReadAll(out);
        run.err = ReadAll(err);
    }
    if (out) std::fclose(out);
    if (err) std::fclose(err);
    return run;
}

// A state line without its "ui" array, for tests about the board and the counters only.
inline std::string WithoutUi(std::string line) {
    const size_t at = line.find(",\"ui\":[");
    if (at == std::string::npos) return line;
    int depth = 0;
    size_t end = at + 6;
    for (; end < line.size(); ++end) {
        if (line[end] == '"') {  // skip strings, escapes included
            for (++end; end < line.size() && line[end] != '"'; ++end)
                if (line[end] == '\\') ++end;
        } else if (line[end] == '[') {
            ++depth;
        } else if (line[end] == ']' && --depth == 0) {
            break;
        }
    }
    return line.erase(at, end + 1 - at);
}

// The last line printed; with options.state, the board at the end.
inline std::string LastLine(std::string printed) {
    while (!printed.empty() && printed.back() == '\n') printed.pop_back();
    return printed.substr(printed.rfind('\n') + 1);
}

// A fresh folder under the temporary directory, named after the running test and removed with
// the object, for the level files, scripts and saves a test writes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(unit.random_seed()) + "-" +
                 unit.current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to `name` inside the folder; returns the file's full path.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name) << text;
        return (path_ / name).string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace automation::test
