#include "engine/assets/AssetPaths.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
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

// Whether a build-time folder exists, asked once per process: folders of the build tree do not
// come and go while the game runs.
[[maybe_unused]] bool BuildFolderExists(const char* folder) {
    static std::mutex mutex;
    static std::map<std::string, bool, std::less<>> known;
    std::lock_guard lock(mutex);
    auto it = known.find(folder);
    if (it == known.end()) {
        std::error_code ec;
        it = known.emplace(folder, fs::is_directory(folder, ec)).first;
    }
    return it->second;
}

// A root resolved through its links, kept by its path as given: a root is asked for on every
// file name shown, and resolving walks the file system one part at a time.
bool CanonicalRoot(const fs::path& root, fs::path& canonical) {
    static std::mutex mutex;
    static std::map<std::string, fs::path, std::less<>> known;
    std::lock_guard lock(mutex);
    auto it = known.find(root.native());
    if (it == known.end()) {
        std::error_code ec;
        fs::path resolved = fs::weakly_canonical(root, ec);
        if (ec) return false;
        it = known.emplace(root.native(), std::move(resolved)).first;
    }
    canonical = it->second;
    return true;
}

// What follows `base` in `full`, when `full` lies under it part by part.
bool RestUnder(const fs::path& base, const fs::path& full, fs::path& rest) {
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    // A trailing separator of the root leaves an empty last part.
    if (b != base.end() && !(std::next(b) == base.end() && b->empty())) return false;
    rest.clear();
    for (; f != full.end(); ++f) rest /= *f;
    return true;
}

// `file` shown as `shownRoot`/... when it lies under `root`. Names built from the root (all the
// game's own) are recognised by their spelling; any other is compared with links resolved.
bool ShowUnder(const fs::path& root, const fs::path& file, const char* shownRoot,
               std::string& shown) {
    fs::path rest;
    const fs::path normalRoot = root.lexically_normal();
    const fs::path normalFile = file.lexically_normal();
    const bool under = normalRoot.is_absolute() == normalFile.is_absolute() &&
                       RestUnder(normalRoot, normalFile, rest) && !rest.empty();
    if (!under) {
        fs::path base;
        if (!CanonicalRoot(root, base)) return false;
        std::error_code ec;
        const fs::path full = fs::weakly_canonical(file, ec);
        if (ec || !RestUnder(base, full, rest)) return false;
    }
    shown = (fs::path(shownRoot) / rest).generic_string();
    return true;
}

}  // namespace

fs::path AssetsRoot() {
    if (const char* env = std::getenv("RINGMERGE_ASSETS"); env && *env) return fs::path(env);
#ifdef RINGMERGE_SOURCE_ASSETS_DIR
    if (BuildFolderExists(RINGMERGE_SOURCE_ASSETS_DIR))
        return fs::path(RINGMERGE_SOURCE_ASSETS_DIR);
#endif
    return ExecutableFolder() / "assets";
}

fs::path GeneratedAssetsRoot() {
    if (const char* env = std::getenv("RINGMERGE_GENERATED"); env && *env) return fs::path(env);
#ifdef RINGMERGE_GENERATED_DIR
    if (BuildFolderExists(RINGMERGE_GENERATED_DIR)) return fs::path(RINGMERGE_GENERATED_DIR);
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
