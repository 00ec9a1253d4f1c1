#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void AssertFailed(const char* file, int line, std::string_view message) {
    // The process ends here, so the reason must reach standard error even in a quiet tool.
    Log::SetStderrEnabled(true);
    std::string text = file;
    text += ':';
    text += std::to_string(line);
    text += ": assertion failed: ";
    text += message;
    Log::Error(text);
    std::abort();
}

}  // namespace engine
