#pragma once
// Kills the real game at random moments while it plays through wins, coin payments and the
// settings, then checks the saved store: every value whole ("Level", "LevelList", "Currency0",
// the switches), none gone backwards from what the last run left, and none behind what the
// killed run had already reported saved through its trace (a "Saved ticket=T ... Level=N ...
// Currency0=C" line: the game prints one when a commit of its background writer has landed).
// The uncut calibration run must end with its last level reported saved, so the reports are
// known to come.

#include <cstdint>
#include <cstdio>
#include <string>

namespace crashtest {

struct CrashOptions {
    int runs = 200;
    std::uint64_t seed = 1;
    std::string game;       // the ringmerge executable
    int runsPerStore = 10;  // then a fresh store, so levels stay early and quick to win
};

// Prints one line per problem and a summary; returns the number of problems (-1: could not run).
int RunCrashTest(const CrashOptions& options, std::FILE* out);

}  // namespace crashtest
