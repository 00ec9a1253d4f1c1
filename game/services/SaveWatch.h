#pragma once
// Tells, on the main thread and once a frame, what the background writer of the game's store
// did: a failure to save as one error line in the log (BackgroundStore::ReportProblems), and,
// with a trace, one line per landed commit naming every value it made durable:
//
//   7.412 Saved ticket=14 Currency0=100 Level=1 LevelList={"levels":[0,1,2]}
//
// A value on such a line survives a kill from then on; nothing else in the output promises that.
// With a store that saves every set as it returns (memory, localStorage) there is nothing to
// tell and no line is printed.
//
//   SaveWatch saves(traceOut);   // watches while it lives; null: the log only
//   ...
//   GamePrefs::Flush();          // at the end of a play
//   saves.Poll();                // the last commits' lines

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/BackgroundStore.h"

class SaveWatch {
public:
    explicit SaveWatch(std::FILE* trace);
    ~SaveWatch();
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;

    void Poll();

private:
    std::FILE* trace_;
    engine::Engine::SystemId system_;
    engine::BackgroundStore::SavedChanges saved_;
    std::string line_;
};
