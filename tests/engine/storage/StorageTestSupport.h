/*
 * Gives a storage test its own folder on disk, removed along with the object that made it, and a
 * record of the log lines that arrive while a collector is in scope.
 */
#pragma once
// A fresh temporary folder per test and a log collector.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::test {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the X's in place, so it needs a writable buffer; folder stays empty if
        // it fails.
        std::string pattern = (std::filesystem::temp_directory_path() / "ringmerge-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder = pattern;
        EXPECT_FALSE(folder.empty()) << "could not create a temporary folder";
    }
    ~TempFolder() {
        std::error_code ec;
        // With an error_code a failed removal does not throw from the destructor.
        std::filesystem::remove_all(folder, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return folder / name; }
    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

struct LoggedLine {
    LogLevel level;
    std::string text;
};

class LogCollector {
public:
    LogCollector() : sink([this](LogLevel level, std::string_view text) {
        lines.push_back({level, std::string(text)});
    }) {}
    // Declared before sink, whose callback appends here, so it is built first and destroyed last.
    std::vector<LoggedLine> lines;

private:
    ScopedLogSink sink;
};

}  // namespace engine::test
