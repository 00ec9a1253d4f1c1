#pragma once
// A tiny hand-made font for text tests: every glyph is half an em wide except 'W' (a whole em),
// so positions are easy sums. 10 texels per em, ascender 0.8, descender -0.2, line height 1.2,
// kerning pulls 'V' 0.1 em towards a preceding 'A'. Carries 'é' (2 UTF-8 bytes) and '€' (3).

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Atlas.h"

namespace engine::ui::test {

inline constexpr float kAdvance = 0.5f;
inline constexpr float kKernAV = -0.1f;
inline constexpr uint32_t kEAcute = 0xE9, kEuro = 0x20AC;

inline Atlas MakeTextAtlas(bool withQuestionMark = true) {
    Atlas atlas;
    atlas.width = 256;
    atlas.height = 128;
    atlas.spread = 4;
    atlas.padding = 2;
    Font& font = atlas.font_;
    font.name = "Fixture";
    font.pixelsPerEm = 10;
    font.ascender = 0.8f;
    font.descender = -0.2f;
    font.lineHeight = 1.2f;

    std::u32string chars = U" 0123456789-ABVWXYZabcdefghijklmnopqrstuvwxyz";
    if (withQuestionMark) chars += U'?';
    chars += static_cast<char32_t>(kEAcute);
    chars += static_cast<char32_t>(kEuro);
    float x = 0;
    for (char32_t c : chars) {
        Glyph g;
        g.codepoint = c;
        g.advance = c == U'W' ? 1.0f : kAdvance;
        if (c != U' ') {
            g.x0 = 0.05f;
            g.y0 = c == U'y' ? -0.2f : 0;
            g.x1 = g.advance - 0.05f;
            g.y1 = 0.7f;
            const float w = (g.x1 - g.x0) * font.pixelsPerEm, h = (g.y1 - g.y0) * font.pixelsPerEm;
            g.rect = {x + atlas.padding, 10 + atlas.padding, w, h};
            x += w + 2 * atlas.padding;
        }
        font.glyphs.push_back(g);
    }
    std::sort(font.glyphs.begin(), font.glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    font.kerning[uint64_t{'A'} << 32 | 'V'] = kKernAV;
    font.Index();
    return atlas;
}

}  // namespace engine::ui::test
