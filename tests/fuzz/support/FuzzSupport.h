#pragma once
// What every fuzz target shares: log lines go nowhere (a fuzzer prints millions), and a check
// that aborts with a message, so a broken promise is reported like a crash.

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline void SilenceLog() {
    static const bool silenced = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)silenced;
}

[[noreturn]] inline void Broken(std::string_view promise) {
    std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()),
                 promise.data());
    std::abort();
}

inline void Check(bool holds, std::string_view promise) {
    if (!holds) Broken(promise);
}

}  // namespace fuzz
