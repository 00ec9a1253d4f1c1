/*
 * Replaces a file's content through C stdio, counting a failed close as a failed write.
 */
#include "engine/core/FileWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& why) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Saved now because fclose may overwrite errno; fclose also flushes buffered bytes, so it can
    // fail after a full fwrite.
    const int writeError = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        why = std::strerror(written ? errno : writeError);
        return false;
    }
    return true;
}

}  // namespace engine
