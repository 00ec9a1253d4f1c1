#include "engine/core/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

bool ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, std::string& out,
                   std::string& why) {
    std::error_code ec;
    const std::filesystem::file_type type = std::filesystem::status(file, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        why = "does not exist";
        return false;
    }
    if (type == std::filesystem::file_type::directory) {
        why = "is a folder, not a file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // One byte past the limit tells a file of exactly the limit from a larger one.
    std::string text;
    char buffer[65536];
    while (in && text.size() <= maxBytes) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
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
