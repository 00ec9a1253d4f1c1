#include "engine/assets/AssetReport.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::string AssetProblem::Line() const {
    std::string line = file;
    if (!path.empty()) line += ": " + path;
    line += ": ";
    if (warning) line += "warning: ";
    line += text;
    return line;
}

void AssetReport::Expected(std::string_view path, std::string_view expected,
                           std::string_view found) {
    Error(path, "expected " + std::string(expected) + ", found " + std::string(found));
}

void AssetReport::Error(std::string_view path, std::string_view text) {
    problems_.push_back({false, file_, std::string(path), std::string(text)});
}

void AssetReport::Warning(std::string_view path, std::string_view text) {
    problems_.push_back({true, file_, std::string(path), std::string(text)});
}

bool AssetReport::HasErrors() const {
    return ErrorCount() > 0;
}

size_t AssetReport::ErrorCount() const {
    return static_cast<size_t>(std::count_if(problems_.begin(), problems_.end(),
                                             [](const AssetProblem& p) { return !p.warning; }));
}

std::string AssetReport::Text() const {
    std::string text;
    for (const AssetProblem& p : problems_) {
        if (!text.empty()) text += '\n';
        text += p.Line();
    }
    return text;
}

void AssetReport::Log() const {
    for (const AssetProblem& p : problems_) {
        if (p.warning) {
            Log::Warning(p.Line());
        } else {
            Log::Error(p.Line());
        }
    }
}

}  // namespace engine
