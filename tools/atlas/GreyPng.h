#pragma once
// Writes an 8-bit grey PNG for the browser download, where the whole data file travels brotli
// compressed. Brotli packs the filtered rows of a distance field a sixth smaller than deflate
// does, so the PNG stores them undeflated (zlib's stored blocks) and leaves the packing to the
// download: 1 MB on disk for a 1024x1024 atlas, some 94 KB on the wire instead of 113 KB.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace atlas {

// Row 0 at the top; false with `error` set.
bool WriteGreyPng(const std::filesystem::path& file, const std::vector<uint8_t>& pixels, int width,
                  int height, std::string& error);

}  // namespace atlas
