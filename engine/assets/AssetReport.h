#pragma once
// Problems found while loading a data asset, each one line naming file, JSON path, what was
// expected and what was found:
//
//   assets/levels/Level3.json: $.LevelStartInfos[0].SpawnInfos[2].PillorLimit: expected a
//   non-negative integer, found -1
//
// A report collects every problem of a file; errors refuse the file, warnings do not.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AssetProblem {
    bool warning = false;
    std::string file;  // as shown to people, e.g. "assets/levels/Level3.json"
    std::string path;  // JSON path, e.g. "$.LevelStartInfos[1]"; empty for file-level problems
    std::string text;  // "expected ..., found ..." or a free sentence

    std::string Line() const;
};

class AssetReport {
public:
    explicit AssetReport(std::string file = {}) : file_(std::move(file)) {}

    // The file as shown to people.
    const std::string& file() const;
    void SetFile(std::string file) {
        file_ = std::move(file);
        unnamed_.reset();
    }
    // The file by its path, shown as DisplayPath gives it. Worked out only when a problem or
    // file() needs it: most files load without one, and it asks the file system.
    void SetFilePath(std::filesystem::path file) { unnamed_ = std::move(file); }

    void Expected(std::string_view path, std::string_view expected, std::string_view found);
    void Error(std::string_view path, std::string_view text);
    void Warning(std::string_view path, std::string_view text);

    bool HasErrors() const;
    size_t ErrorCount() const;
    const std::vector<AssetProblem>& problems() const { return problems_; }
    // Every problem as lines joined by '\n' (errors and warnings in the order found).
    std::string Text() const;
    // Writes each problem to the engine log: errors as errors, warnings as warnings.
    void Log() const;

private:
    mutable std::string file_;
    mutable std::optional<std::filesystem::path> unnamed_;  // given by SetFilePath, not yet shown
    std::vector<AssetProblem> problems_;
};

}  // namespace engine
