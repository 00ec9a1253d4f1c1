/*
 * Loads a file into memory in chunks, checking its type first and its size as it goes; `out` is
 * assigned only on success and `why` only on failure.
 */
#include "engine/core/FileRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

bool ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, std::string& out,
                   std::string& why) {
    std::error_code ec;
    // The error_code overload does not throw. Failures other than a missing file fall through to
    // fopen, whose errno gives the reason.
    const std::filesystem::file_type type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        why = "does not exist";
        return false;
    }
    if (type == std::filesystem::file_type::directory) {
        why = "is a folder, not a file";
        return false;
    }
    // C files, not streams: see FileWrite.h.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                             std::fclose);
    if (!in) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // One byte past the limit tells a file of exactly the limit from a larger one.
    std::string text;
    char buffer[65536];
    while (text.size() <= maxBytes) {
        const size_t got = std::fread(buffer, 1, sizeof buffer, in.get());
        text.append(buffer, got);
        // A short read means end of file or an error; ferror below tells them apart. With a limit
        // of 65536, a file of that size fills one chunk, then reads 0 and passes.
        if (got < sizeof buffer) break;
    }
    if (std::ferror(in.get())) {
        why = "cannot be read";
        return false;
    }
    if (text.size() > maxBytes) {
        why = "is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    out = std::move(text);
    return true;
}

}  // namespace engine
