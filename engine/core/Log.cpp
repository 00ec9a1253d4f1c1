#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    Log::SinkId id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    Log::SinkId nextId = 1;
    bool stderrEnabled = std::getenv("RINGMERGE_LOG_QUIET") == nullptr;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    if (state.stderrEnabled) {
#ifdef __EMSCRIPTEN__
        // The page shows stderr as console errors: plain information goes to console.log.
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
#else
        // stdout carries the headless game's trace and state lines; the log stays apart.
        std::FILE* out = stderr;
#endif
        std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    }
    // A sink may detach itself while we write; walk by index over the size we started with.
    const size_t count = state.sinks.size();
    for (size_t i = 0; i < count && i < state.sinks.size(); ++i) state.sinks[i].sink(level, line);
}

Log::SinkId Log::Attach(Sink sink) {
    LogState& state = State();
    SinkId id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::Detach(SinkId id) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

}  // namespace engine
