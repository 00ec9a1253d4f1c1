#include "engine/assets/AssetPaths.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Asked once: every data file's path starts here, and in the browser each question is a failing
// file-system call.
const fs::path& ExecutableFolder() {
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return fs::current_path(ec);
        return exe.parent_path();
    }();
    return folder;
}

// Folders of the build tree do not come and go while the game runs: each is asked about once.
[[maybe_unused]] bool FolderExists(const char* folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

// `file` shown as `shownRoot`/... when it lies under `root`, both with their links resolved (a
// link inside the root may lead out of it).
bool ShowUnder(const fs::path& root, const fs::path& file, const char* shownRoot,
               std::string& shown) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path full = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto [r, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (r != base.end()) return false;
    fs::path path = shownRoot;
    for (; f != full.end(); ++f) path /= *f;
    shown = path.generic_string();
    return true;
}

}  // namespace

fs::path AssetsRoot() {
    if (const char* env = std::getenv("RINGMERGE_ASSETS"); env && *env) return fs::path(env);
#ifdef RINGMERGE_SOURCE_ASSETS_DIR
    static const bool sourceTree = FolderExists(RINGMERGE_SOURCE_ASSETS_DIR);
    if (sourceTree) return fs::path(RINGMERGE_SOURCE_ASSETS_DIR);
#endif
    return ExecutableFolder() / "assets";
}

fs::path GeneratedAssetsRoot() {
    if (const char* env = std::getenv("RINGMERGE_GENERATED"); env && *env) return fs::path(env);
#ifdef RINGMERGE_GENERATED_DIR
    static const bool buildTree = FolderExists(RINGMERGE_GENERATED_DIR);
    if (buildTree) return fs::path(RINGMERGE_GENERATED_DIR);
#endif
    return ExecutableFolder() / "generated";
}

std::string DisplayPath(const fs::path& file) {
    std::string shown;
    if (ShowUnder(AssetsRoot(), file, "assets", shown)) return shown;
    if (ShowUnder(GeneratedAssetsRoot(), file, "generated", shown)) return shown;
    return file.generic_string();
}

fs::path ResourceFolder::FileOf(std::string_view assetName) const {
    return Path() / (std::string(assetName) + ".json");
}

std::vector<std::string> ResourceFolder::AssetNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(Path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
