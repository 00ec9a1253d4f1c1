#pragma once
// RGBA8 pixels read back from a render, row 0 at the bottom (as GL reads them).
//
//   engine::Image image;
//   target.Read(image);
//   engine::Color c = image.At(x, y);      // 0..1
//   engine::WritePng("shot.png", image);   // flipped to top-down on write

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Color At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

// Writes an opaque RGB PNG. Logs and returns false when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);

}  // namespace engine
