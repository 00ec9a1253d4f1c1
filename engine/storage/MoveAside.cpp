/*
 * Renames a file to a free, timestamped name beside it, then moves its two companions to the same
 * name plus their suffixes. The main file goes first, and a failure at any step returns nullopt
 * with the reason in the optional error string.
 */
#include "engine/storage/MoveAside.h"

#include <ctime>

namespace engine {
namespace {

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const std::filesystem::path& p) {
    // The link itself is examined, so a dangling symlink still counts as a taken name.
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string* error) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::filesystem::path target = base;
    // Rename can replace an existing file, so a free name is sought first. Each try starts from
    // base again, giving "-1", then "-2", not "-1-2".
    for (int n = 1; Exists(target) || Exists(target.string() + "-wal"); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        if (error) *error = "could not rename '" + file.string() + "': " + ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path companion = file.string() + suffix;
        if (!Exists(companion)) continue;
        std::filesystem::rename(companion, target.string() + suffix, ec);
        if (ec) {
            // The main file already moved; a journal left behind would be replayed into the
            // fresh file, so the caller must not start one.
            if (error) {
                *error = "moved '" + file.string() + "' to '" + target.string() +
                         "' but could not rename '" + companion.string() + "': " + ec.message();
            }
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace engine
