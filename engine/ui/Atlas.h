#pragma once
// The UI atlas: one single-channel signed-distance-field texture that holds the font's glyphs and
// every icon and panel sprite, baked at build time by ringmerge-atlas from assets/ui.
//
//   engine::AssetReport report;
//   auto atlas = engine::ui::Atlas::Load(file, report);        // atlas.json, atlas.png beside it
//   const engine::ui::Sprite* coin = atlas->FindSprite("coin");
//   const engine::ui::Glyph* a = atlas->font().Find('A');
//   float k = atlas->font().Kerning('A', 'V');                 // ems, usually negative
//
// Distance field: a texel holds 0.5 + d / (2 * spread) clamped to 0..1, d being the signed
// distance in texels to the shape's outline (positive inside). 0.5 is the outline itself.
// Rects hold the shape's own texels; every rect has `padding` spare texels on each side that
// carry the field outside the shape, so a quad drawn for a rect is grown by the padding.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "engine/core/Vector.h"

namespace engine::ui {

// Atlas texels, origin at the top-left of the image (row 0 is the top row).
struct AtlasRect {
    float x = 0, y = 0, w = 0, h = 0;
};

struct Glyph {
    uint32_t codepoint = 0;
    float advance = 0;  // ems
    // The shape's box around the pen at the baseline, ems, y up (padding not included).
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    AtlasRect rect;  // empty for glyphs without ink (space)
};

class Font {
public:
    std::string name;
    float pixelsPerEm = 0;  // bake size: texels per em
    float ascender = 0;     // ems above the baseline
    float descender = 0;    // ems below the baseline, negative
    float lineHeight = 0;   // ems from one baseline to the next

    // Null when the font has no such glyph.
    const Glyph* Find(uint32_t codepoint) const;
    // Pair adjustment in ems, 0 when the pair has none.
    float Kerning(uint32_t left, uint32_t right) const;

    // Fills the look-up tables; the loader calls it after filling glyphs and kerning.
    void Index();

    std::vector<Glyph> glyphs;                    // sorted by codepoint
    std::unordered_map<uint64_t, float> kerning;  // key: left << 32 | right

private:
    std::array<int16_t, 128> ascii_{};  // index into glyphs + 1; 0: none
};

struct Sprite {
    std::string name;
    AtlasRect rect;
    // 9-slice borders in texels from the rect's left, bottom, right and top edges; all 0: not sliced.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // Every texel of the rect and its padding lies deep inside: a plain rectangle, drawn without
    // the padding so it covers exactly what it is given (found when the atlas loads).
    bool solid = false;
    bool sliced() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
};

class Atlas {
public:
    // Reads the JSON description and the PNG named in it (relative to the JSON file). Null with
    // the problems in `report` (file, JSON path, what was expected) when either is broken.
    static std::shared_ptr<const Atlas> Load(const std::filesystem::path& jsonFile,
                                             AssetReport& report);
    // The game's baked atlas (generated/ui/atlas.json under the generated assets root), loaded
    // once; null after one logged error when it is missing or broken.
    static std::shared_ptr<const Atlas> Default();

    int width = 0, height = 0;
    float spread = 0;   // texels of distance from 0.5 to 0 or 1
    float padding = 0;  // spare texels around every rect
    std::vector<uint8_t> pixels;  // width * height, row 0 at the top

    const Font& font() const { return font_; }
    const Sprite* FindSprite(std::string_view name) const;
    const std::vector<Sprite>& sprites() const { return sprites_; }

    // Texel rect to texture coordinates (0..1, v down like the image rows).
    Vec2 Uv(float texelX, float texelY) const {
        return {texelX / static_cast<float>(width), texelY / static_cast<float>(height)};
    }

    // Marks the sprites whose padded texels are all fully inside as solid.
    void FindSolidSprites();

    // Loader and tests fill these.
    Font font_;
    std::vector<Sprite> sprites_;
};

}  // namespace engine::ui
