#pragma once
// Where the authored data lives. The assets root is, in this order: the RINGMERGE_ASSETS
// environment variable, the source tree's assets folder (when it exists, so builds run from any
// directory), or an "assets" folder next to the executable. A resource folder such as "Managers"
// maps to <root>/Managers.
//
// What the build makes from the authored data (the UI atlas) lives under the generated root: the
// RINGMERGE_GENERATED environment variable, the build tree's generated folder (when it exists), or
// a "generated" folder next to the executable (in the browser, /generated of the packed files).
//
//   engine::ResourceFolder levels("levels");
//   std::filesystem::path file = levels.FileOf("Level3");   // <root>/levels/Level3.json
//   std::string shown = engine::DisplayPath(file);           // "assets/levels/Level3.json"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::filesystem::path AssetsRoot();
std::filesystem::path GeneratedAssetsRoot();

// A file's name as messages show it: "assets/..." or "generated/..." when it lies under one of the
// roots, else the path as given.
std::string DisplayPath(const std::filesystem::path& file);

class ResourceFolder {
public:
    explicit ResourceFolder(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::filesystem::path Path() const { return AssetsRoot() / name_; }
    // The JSON file of a data asset of this folder.
    std::filesystem::path FileOf(std::string_view assetName) const;
    // Names (without ".json") of the data assets in the folder, sorted; empty when it is missing.
    std::vector<std::string> AssetNames() const;

private:
    std::string name_;
};

}  // namespace engine
