/*
 * Lays out the inked glyph fields and the sprite fields in one byte image, and turns the same
 * result into the JSON that goes with it. Compose collects the fields in a fixed order, glyphs
 * first and then sprites, has them packed, paints each as encoded distances, and walks the lists
 * again in that order to hand out slots. DescribeAtlas pairs slots with glyphs and sprites by
 * index, so it must be given the same font and sprite list that Compose got, and must run after
 * it.
 */
#include "tools/atlas/AtlasComposer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/atlas/ShelfPacker.h"

namespace atlas {

namespace {

// One spare texel between padded shapes keeps bilinear filtering of one from reading the next.
constexpr int kGap = 1;

void Paint(const Field& field, int left, int top, int spread, ComposedAtlas& atlas) {
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            atlas.pixels[size_t(top + y) * size_t(atlas.width) + size_t(left + x)] =
                Encode(field.at(x, y), float(spread));
        }
    }
}

// Ems are written to five decimals: finer than a texel at any size the game draws.
double Ems(float v) {
    // Rounding happens in double because JSON numbers are written from doubles: the float 0.1
    // would come out as 0.10000000149, and here it becomes 0.1.
    return std::round(double(v) * 1e5) / 1e5;
}

nlohmann::json Rect(const Slot& s) {
    return {s.x, s.y, s.width, s.height};
}

}  // namespace

bool Compose(const BakedFont& font, const std::vector<BakedSprite>& sprites, int spread,
             int padding, int maxSize, ComposedAtlas& out, std::string& error) {
    // boxes, fields and packing->places run in parallel. The pointers in fields refer to the
    // caller's glyphs and sprites, so nothing is copied.
    std::vector<Box> boxes;
    std::vector<const Field*> fields;
    auto add = [&](const Field& f) {
        boxes.push_back({f.width + kGap, f.height + kGap});
        fields.push_back(&f);
    };
    for (const BakedGlyph& g : font.glyphs) {
        // A glyph without ink takes no box, and the slot loop below repeats this test to stay in
        // step.
        if (g.width > 0) add(g.field);
    }
    for (const BakedSprite& s : sprites) add(s.field);

    const std::optional<Packing> packing = Pack(boxes, maxSize);
    if (!packing) {
        error = "the glyphs and sprites do not fit in a " + std::to_string(maxSize) + "x" +
                std::to_string(maxSize) + " atlas";
        return false;
    }
    // out is first touched here, after the packing has succeeded.
    out.width = packing->width;
    out.height = packing->height;
    out.spread = spread;
    out.padding = padding;
    // Zero is what Encode gives at a distance of -spread or beyond, so the gaps between shapes
    // read as far outside.
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    for (size_t i = 0; i < fields.size(); ++i) {
        Paint(*fields[i], packing->places[i].x, packing->places[i].y, spread, out);
    }

    // Hands out places in the order the boxes were added. With padding 10, a 30x40 glyph has a
    // 50x60 field; placed at (100, 0), its slot is (110, 10, 30, 40).
    size_t next = 0;
    auto slotOf = [&](int w, int h) {
        const Place& p = packing->places[next++];
        return Slot{p.x + padding, p.y + padding, w, h};
    };
    out.glyphSlots.clear();
    for (const BakedGlyph& g : font.glyphs) {
        out.glyphSlots.push_back(g.width > 0 ? slotOf(g.width, g.height) : Slot{});
    }
    out.spriteSlots.clear();
    for (const BakedSprite& s : sprites) {
        out.spriteSlots.push_back(slotOf(s.entry.width, s.entry.height));
    }
    return true;
}

std::string DescribeAtlas(const ComposedAtlas& atlas, const BakedFont& font,
                          const std::vector<BakedSprite>& sprites, const std::string& imageName) {
    // An explicit array makes an empty list come out as [] and not as null.
    nlohmann::json glyphs = nlohmann::json::array();
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const BakedGlyph& g = font.glyphs[i];
        glyphs.push_back({{"codepoint", g.codepoint},
                          {"advance", Ems(g.advance)},
                          {"box", {Ems(g.x0), Ems(g.y0), Ems(g.x1), Ems(g.y1)}},
                          {"rect", Rect(atlas.glyphSlots[i])}});
    }
    nlohmann::json kerning = nlohmann::json::array();
    for (const KerningPair& k : font.kerning) kerning.push_back({k.left, k.right, Ems(k.adjust)});
    nlohmann::json spriteList = nlohmann::json::array();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteEntry& e = sprites[i].entry;
        spriteList.push_back(
            {{"name", e.name},
             {"rect", Rect(atlas.spriteSlots[i])},
             {"borders", {e.borders[0], e.borders[1], e.borders[2], e.borders[3]}}});
    }
    const nlohmann::json root = {{"image", imageName},
                                 {"width", atlas.width},
                                 {"height", atlas.height},
                                 {"spread", atlas.spread},
                                 {"padding", atlas.padding},
                                 {"font",
                                  {{"name", font.name},
                                   {"pixelsPerEm", font.pixelsPerEm},
                                   {"ascender", Ems(font.ascender)},
                                   {"descender", Ems(font.descender)},
                                   {"lineHeight", Ems(font.lineHeight)},
                                   {"glyphs", glyphs},
                                   {"kerning", kerning}}},
                                 {"sprites", spriteList}};
    return root.dump() + "\n";
}

}  // namespace atlas
