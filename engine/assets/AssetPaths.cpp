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

std::string DisplayPath(const fs::path& file) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(AssetsRoot(), ec);
    fs::path full = fs::weakly_canonical(file, ec);
    if (!ec) {
        auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
        if (r == root.end()) {
            fs::path shown = "assets";
            for (; f != full.end(); ++f) shown /= *f;
            return shown.generic_string();
        }
    }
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
