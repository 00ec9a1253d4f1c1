#pragma once
// Writes a whole file at once, replacing what was there; on failure `why` is the system's reason.
// Plain C files rather than C++ streams: streams bring the locale machinery into the browser's
// download, some 30 KB of it, for no more than this.
//
//   std::string why;
//   if (!engine::WriteWholeFile(path, bytes, why)) Log::Error("cannot write " + path + ": " + why);
//   // why: "No such file or directory", "No space left on device", ...

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

bool WriteWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string& why);

}  // namespace engine
