#pragma once
// Bakes a TrueType font's glyphs into distance fields with stb_truetype, plus its metrics and the
// kerning of every pair of baked characters (from the kern or GPOS table, as stb_truetype reads
// them). Lengths are ems unless named texels.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/atlas/DistanceField.h"

namespace atlas {

struct FontSettings {
    int pixelsPerEm = 56;
    int oversample = 8;  // glyphs are rasterised this many times larger, then averaged down
    int padding = 10;    // texels of field around every glyph's box
    std::vector<uint32_t> codepoints;
};

struct BakedGlyph {
    uint32_t codepoint = 0;
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box around the pen, y up; whole texels
    int width = 0, height = 0;             // box in texels; 0 for a glyph without ink
    Field field;                           // (width + 2 padding) x (height + 2 padding)
};

struct KerningPair {
    uint32_t left = 0, right = 0;
    float adjust = 0;
};

struct BakedFont {
    std::string name;
    int pixelsPerEm = 0;
    float ascender = 0, descender = 0, lineHeight = 0;
    std::vector<BakedGlyph> glyphs;  // in the order of the settings' code points
    std::vector<KerningPair> kerning;
};

// False with `error` set when the data is no font or lacks one of the code points.
bool BakeFont(const std::vector<uint8_t>& ttf, const FontSettings& settings, BakedFont& out,
              std::string& error);

}  // namespace atlas
