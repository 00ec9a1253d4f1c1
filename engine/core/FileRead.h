#pragma once
// Reads a whole file with a size limit, so a device that never ends (/dev/zero), a folder or a
// file far larger than anything the game ships is refused with a reason instead of eating the
// memory. Devices that do end (/dev/null reads as empty) are read like files.
//
//   std::string bytes, why;
//   if (!engine::ReadWholeFile(path, 1 << 20, bytes, why)) Log::Error(path + " " + why);
//   // why: "is a folder, not a file", "is larger than 1048576 bytes", "cannot be read: ..."

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

bool ReadWholeFile(const std::filesystem::path& file, size_t maxBytes, std::string& out,
                   std::string& why);

}  // namespace engine
