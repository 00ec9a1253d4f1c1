/*
 * Loads a TrueType font and produces its metrics, a distance field for each requested character
 * that has ink, and the kerning between them. Each glyph is measured at atlas size to fix its
 * texel box, rasterised again at the oversampled size, and reduced to a field by SignedDistance
 * and Downsample. Font units become ems through one scale, emScale, shared by metrics, advances
 * and kerning. A character the font lacks ends the bake.
 */
#include "tools/atlas/FontBaker.h"

#include <cstdio>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__) || defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace atlas {

namespace {

// Pads to at least four digits: 0x41 gives U+0041 and 0x1F600 gives U+1F600.
std::string Hex(uint32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", cp);
    return text;
}

// The full name (name id 4) from the Windows English record, which is UTF-16 big-endian.
std::string FontName(const stbtt_fontinfo& font) {
    int length = 0;
    const char* utf16 = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                                STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 4);
    std::string name;
    // The pointer is null when the font has no such record, which leaves the name empty. length
    // counts bytes, two to a unit.
    for (int i = 0; utf16 && i + 1 < length; i += 2) {
        // char may be signed, so without the casts a byte of 0x80 or more would extend its sign
        // into the whole unit.
        const int unit = (uint8_t(utf16[i]) << 8) | uint8_t(utf16[i + 1]);
        // Keeping to ASCII matters later: the name goes into JSON, and dump() throws on text that
        // is not valid UTF-8.
        name += unit < 128 ? char(unit) : '?';
    }
    return name;
}

bool BakeGlyph(const stbtt_fontinfo& font, int index, uint32_t cp, float emScale,
               const FontSettings& s, BakedGlyph& g, std::string& error) {
    const float scale = emScale * float(s.pixelsPerEm);  // texels per font unit
    const float perEm = 1.0f / float(s.pixelsPerEm);
    g.codepoint = cp;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font, index, &advance, &bearing);
    g.advance = float(advance) * emScale;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBox(&font, index, scale, scale, &ix0, &iy0, &ix1, &iy1);
    // A blank glyph such as the space succeeds with its code point and advance set. Its width
    // stays 0, which is how the composer knows to give it no room.
    if (stbtt_IsGlyphEmpty(&font, index) || ix1 <= ix0 || iy1 <= iy0) return true;

    // stb_truetype's boxes have y down; the atlas's glyph boxes have y up.
    g.width = ix1 - ix0;
    g.height = iy1 - iy0;
    g.x0 = float(ix0) * perEm;
    g.x1 = float(ix1) * perEm;
    // Negation swaps the two ends: at 56 pixels per em, iy0 = -40 and iy1 = 2 give y1 = 40/56 and
    // y0 = -2/56.
    g.y0 = float(-iy1) * perEm;
    g.y1 = float(-iy0) * perEm;

    // The large raster lies on the texel grid times the oversampling, so each texel of the field
    // averages whole pixels; the large box (floor/ceil of the scaled outline) always falls inside.
    const int k = s.oversample;
    const float bigScale = scale * float(k);
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetGlyphBitmapBox(&font, index, bigScale, bigScale, &bx0, &by0, &bx1, &by1);
    const int w = (g.width + 2 * s.padding) * k, h = (g.height + 2 * s.padding) * k;
    // Where the large box starts in the padded raster. With k = 8, padding 10 and a left edge at
    // 2.4 texels, ix0 is 2 and bx0 is 19, so ox is 19 + 64 = 83: 80 pixels of padding and 3 within
    // the first texel.
    const int ox = bx0 - (ix0 - s.padding) * k, oy = by0 - (iy0 - s.padding) * k;
    std::vector<uint8_t> bytes(size_t(w) * size_t(h), 0);
    // Must come before the raster call, which writes through a bare pointer with stride w and does
    // not know where the buffer ends.
    if (ox < 0 || oy < 0 || ox + (bx1 - bx0) > w || oy + (by1 - by0) > h) {
        error = "the outline of " + Hex(cp) + " does not fit its box at " + std::to_string(k) +
                " times the size";
        return false;
    }
    stbtt_MakeGlyphBitmap(&font, bytes.data() + size_t(oy) * size_t(w) + size_t(ox), bx1 - bx0,
                          by1 - by0, w, bigScale, bigScale, index);
    Coverage big(w, h);
    for (size_t i = 0; i < bytes.size(); ++i) big.values[i] = float(bytes[i]) / 255.0f;
    g.field = Downsample(SignedDistance(big), k);
    return true;
}

}  // namespace

// Glyphs and kerning are appended, so out should start empty. After a failure it holds whatever
// was baked up to then.
bool BakeFont(const std::vector<uint8_t>& ttf, const FontSettings& s, BakedFont& out,
              std::string& error) {
    stbtt_fontinfo font;
    if (ttf.empty() ||
        !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "not a TrueType font";
        return false;
    }
    const float emScale = stbtt_ScaleForMappingEmToPixels(&font, 1.0f);  // ems per font unit
    out.name = FontName(font);
    out.pixelsPerEm = s.pixelsPerEm;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    out.ascender = float(ascent) * emScale;
    out.descender = float(descent) * emScale;
    // descent is negative below the baseline, so subtracting it adds its depth: 1900, -500 and no
    // gap make 2400 units.
    out.lineHeight = float(ascent - descent + gap) * emScale;

    std::vector<int> indices;
    for (uint32_t cp : s.codepoints) {
        const int index = stbtt_FindGlyphIndex(&font, int(cp));
        // Index 0 is the font's own "missing glyph" shape, so it means the character is not there.
        if (index == 0) {
            error = "the font has no glyph for " + Hex(cp);
            return false;
        }
        indices.push_back(index);
        out.glyphs.emplace_back();
        if (!BakeGlyph(font, index, cp, emScale, s, out.glyphs.back(), error)) return false;
    }
    // Kerning depends on order (A before V is not V before A), so both orders of each pair are
    // looked up. indices and s.codepoints share their positions.
    for (size_t l = 0; l < indices.size(); ++l) {
        for (size_t r = 0; r < indices.size(); ++r) {
            const int units = stbtt_GetGlyphKernAdvance(&font, indices[l], indices[r]);
            if (units != 0) {
                out.kerning.push_back({s.codepoints[l], s.codepoints[r], float(units) * emScale});
            }
        }
    }
    return true;
}

}  // namespace atlas
