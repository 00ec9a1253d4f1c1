#pragma once
// assets/ui/sprites.json: what goes into the UI atlas besides the font's glyphs.
//
//   {
//     "spread": 10, "padding": 10, "oversample": 8,
//     "font": {"pixelsPerEm": 56, "extraCodepoints": [215, 8230]},
//     "sprites": [
//       {"name": "gear", "size": [112, 112]},                          // icons/gear.svg
//       {"name": "panel", "size": [96, 96], "borders": [40, 40, 40, 40]},   // left bottom right
//       top
//       {"name": "solid", "size": [8, 8], "solid": true}               // no picture: all inside
//     ]
//   }

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace atlas {

struct SpriteEntry {
    std::string name;
    int width = 0, height = 0;               // atlas texels
    std::array<int, 4> borders{0, 0, 0, 0};  // left, bottom, right, top
    bool solid = false;
};

struct Manifest {
    int spread = 0;
    int padding = 0;
    int oversample = 0;  // the pictures are drawn this many times their atlas size
    int pixelsPerEm = 0;
    std::vector<uint32_t> extraCodepoints;  // baked besides ASCII 32..126
    std::vector<SpriteEntry> sprites;
};

// Reads and checks the manifest; false with one line a problem in `errors`.
bool ReadManifest(const std::filesystem::path& file, Manifest& out,
                  std::vector<std::string>& errors);

}  // namespace atlas
