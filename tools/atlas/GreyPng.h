#pragma once
// Writes an 8-bit grey PNG, as small as it can: the atlas ships in the browser download. Pixels
// are deflated by zlib at its strongest setting rather than by stb_image_write's own, much weaker,
// compressor, and the PNG row filter that deflates best is chosen.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace atlas {

// Row 0 at the top; false with `error` set.
bool WriteGreyPng(const std::filesystem::path& file, const std::vector<uint8_t>& pixels, int width,
                  int height, std::string& error);

}  // namespace atlas
