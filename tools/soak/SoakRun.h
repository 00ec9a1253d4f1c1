#pragma once
// A bot plays many levels in one process through the whole loop as a player would: the main
// menu, the solver's win of each level, the reward, the next level; now and then a lost level
// and its restart, and a visit to the settings panel. At every level start it samples the
// process's resident memory, the pooled objects and the bus's listeners, and at the end it says
// whether any of them kept growing.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace soak {

struct SoakOptions {
    int levels = 1000;
    std::uint64_t seed = 1;
    int reportEvery = 50;  // a progress line every this many levels; 0: none
};

struct LevelSample {
    int level = 0;  // levels played so far in this run
    long residentKiB = 0;
    int pooledObjects = 0;
    int listeners = 0;  // registrations that outlive the level
};

struct SoakResult {
    std::vector<LevelSample> samples;
    std::vector<std::string> problems;  // empty: nothing leaked
};

// Plays the run; `out` gets the progress lines and the summary. Failures to boot or to play are
// problems too.
SoakResult RunSoak(const SoakOptions& options, std::FILE* out);

}  // namespace soak
