/*
 * Polls the background store, lets it report its problems and turns saved commits into trace
 * lines. The constructor registers Poll as an Input-phase system and the destructor removes it,
 * because the registered lambda holds a bare pointer to this object.
 */
#include "game/services/SaveWatch.h"

#include "engine/core/Time.h"
#include "game/app/GamePrefs.h"

namespace {

void AppendValue(std::string& line, const engine::BackgroundStore::Change& change) {
    if (!change) {
        line += "(deleted)";
        return;
    }
    char number[32];
    switch (engine::TypeOf(*change)) {
        case engine::StoredType::Int:
            std::snprintf(number, sizeof number, "%d", std::get<int32_t>(*change));
            line += number;
            break;
        case engine::StoredType::Float:
            // Nine significant digits are enough to tell any two 32-bit floats apart, so 0.1f
            // prints as 0.100000001.
            std::snprintf(number, sizeof number, "%.9g", std::get<float>(*change));
            line += number;
            break;
        case engine::StoredType::String:
            line += std::get<std::string>(*change);
            break;
    }
}

}  // namespace

SaveWatch::SaveWatch(std::FILE* trace)
    : trace_(trace),
      system_(engine::Engine::AddSystem(engine::FramePhase::Input, [this] { Poll(); })) {
    // Changes are kept only when there is a trace, since without one Poll returns before it would
    // collect them.
    if (engine::BackgroundStore* store = GamePrefs::Background(); store && trace_)
        store->KeepSavedChanges();
}

SaveWatch::~SaveWatch() {
    engine::Engine::RemoveSystem(system_);
}

void SaveWatch::Poll() {
    engine::BackgroundStore* store = GamePrefs::Background();
    if (!store) return;
    store->ReportProblems();
    if (!trace_ || !store->TakeSaved(saved_)) return;
    char stamp[48];
    // The fixed text and a 20-digit ticket take 34 characters, which leaves 13 for the time.
    std::snprintf(stamp, sizeof stamp, "%.3f Saved ticket=%llu", engine::Time::time(),
                  static_cast<unsigned long long>(saved_.ticket));
    line_ = stamp;
    if (saved_.erasedAll) line_ += " (everything deleted first)";
    for (const auto& [key, change] : saved_.changes) {
        line_ += ' ';
        line_ += key;
        line_ += '=';
        AppendValue(line_, change);
    }
    line_ += '\n';
    std::fputs(line_.c_str(), trace_);
    // A promise about the disk: a reader (the crash test) sees it even if the game dies next.
    std::fflush(trace_);
}
