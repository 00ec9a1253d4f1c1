#include "engine/assets/AssetPaths.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

// `file` shown as `shownRoot`/... when it lies under `root`.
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
    std::error_code ec;
    if (fs::is_directory(RINGMERGE_SOURCE_ASSETS_DIR, ec))
        return fs::path(RINGMERGE_SOURCE_ASSETS_DIR);
#endif
    return ExecutableFolder() / "assets";
}

fs::path GeneratedAssetsRoot() {
    if (const char* env = std::getenv("RINGMERGE_GENERATED"); env && *env) return fs::path(env);
#ifdef RINGMERGE_GENERATED_DIR
    std::error_code ec;
    if (fs::is_directory(RINGMERGE_GENERATED_DIR, ec)) return fs::path(RINGMERGE_GENERATED_DIR);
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
