#pragma once
// Packs the baked glyphs and sprites into one atlas and paints their fields into it, and describes
// the result as JSON (read by engine/ui/Atlas).

#include <cstdint>
#include <string>
#include <vector>

#include "tools/atlas/FontBaker.h"
#include "tools/atlas/Manifest.h"

namespace atlas {

struct BakedSprite {
    SpriteEntry entry;
    Field field;  // padding included
};

struct Slot {
    int x = 0, y = 0, width = 0, height = 0;  // the shape's texels; padding lies around them
};

struct ComposedAtlas {
    int width = 0, height = 0;
    int spread = 0, padding = 0;
    std::vector<uint8_t> pixels;    // row 0 at the top
    std::vector<Slot> glyphSlots;   // one for each glyph of the font (empty without ink)
    std::vector<Slot> spriteSlots;  // one for each sprite
};

// Null-sized atlas with `error` set when it does not fit in maxSize x maxSize.
bool Compose(const BakedFont& font, const std::vector<BakedSprite>& sprites, int spread,
             int padding, int maxSize, ComposedAtlas& out, std::string& error);

// The description: sizes, spread, padding, font metrics, glyphs, kerning and sprites.
std::string DescribeAtlas(const ComposedAtlas& atlas, const BakedFont& font,
                          const std::vector<BakedSprite>& sprites, const std::string& imageName);

}  // namespace atlas
