/*
 * Gathers problems as finished records and turns them into one-line messages. The file name and
 * the shortened path are copied into a record when it is made, so setting another file later
 * leaves earlier records as they were. Text and Log both go through Line, so their wording agrees.
 */
#include "engine/assets/AssetReport.h"

#include <algorithm>

#include "engine/assets/AssetPaths.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A path through deeply nested data can run to thousands of characters; its start and its end
// say where the problem is.
std::string ShortPath(std::string_view path) {
    // A path of 321 bytes becomes at most 120 + 3 + 180 = 303. The limit exceeds head plus tail,
    // so the two parts cannot overlap.
    constexpr size_t kLimit = 320, kHead = 120, kTail = 180;
    if (path.size() <= kLimit) return std::string(path);
    auto continuation = [&](size_t i) {
        return (static_cast<unsigned char>(path[i]) & 0xc0) == 0x80;
    };
    // Both cuts move off UTF-8 continuation bytes, the head back and the tail forward, so a
    // character at a cut is dropped whole rather than split.
    size_t headEnd = kHead, tailStart = path.size() - kTail;
    while (headEnd > 0 && continuation(headEnd)) --headEnd;
    while (tailStart < path.size() && continuation(tailStart)) ++tailStart;
    return std::string(path.substr(0, headEnd)) + "..." + std::string(path.substr(tailStart));
}

}  // namespace

std::string AssetProblem::Line() const {
    std::string line = file;
    if (!path.empty()) line += ": " + path;
    line += ": ";
    if (warning) line += "warning: ";
    line += text;
    return line;
}

const std::string& AssetReport::file() const {
    if (unnamed_) {
        file_ = DisplayPath(*unnamed_);
        unnamed_.reset();
    }
    return file_;
}

void AssetReport::Expected(std::string_view path, std::string_view expected,
                           std::string_view found) {
    Error(path, "expected " + std::string(expected) + ", found " + std::string(found));
}

void AssetReport::Error(std::string_view path, std::string_view text) {
    problems_.push_back({false, file(), ShortPath(path), std::string(text)});
}

void AssetReport::Warning(std::string_view path, std::string_view text) {
    problems_.push_back({true, file(), ShortPath(path), std::string(text)});
}

// ReadDataAsset refuses its asset when this is true. Errors left from an earlier file count too,
// so a reused report refuses the next one.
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
