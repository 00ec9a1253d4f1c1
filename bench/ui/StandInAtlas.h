#pragma once
// An atlas for benchmarking the UI pass where the baked one is not built: the baked atlas's
// sprite names (sliced panel and button, round icons, solid) and printable ASCII glyphs as
// boxes, at similar texel sizes. The pass's CPU cost depends on quads and uploads, not on what
// the texels show.

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ui/Atlas.h"

namespace engine::bench {

inline std::shared_ptr<const ui::Atlas> MakeStandInAtlas() {
    auto atlas = std::make_shared<ui::Atlas>();
    atlas->width = atlas->height = 1024;
    atlas->spread = 10;
    atlas->padding = 10;
    atlas->pixels.assign(static_cast<size_t>(atlas->width) * atlas->height, 0);

    int penX = 0, penY = 0, rowHeight = 0;
    // Reserves a padded cell for a w x h shape and writes its distance field (a box, or a disc).
    auto place = [&](float w, float h, bool round) {
        const int cellW = static_cast<int>(w + 2 * atlas->padding) + 1;
        const int cellH = static_cast<int>(h + 2 * atlas->padding) + 1;
        if (penX + cellW > atlas->width) penX = 0, penY += rowHeight, rowHeight = 0;
        rowHeight = std::max(rowHeight, cellH);
        const ui::AtlasRect rect{penX + atlas->padding, penY + atlas->padding, w, h};
        for (int y = penY; y < penY + cellH && y < atlas->height; ++y) {
            for (int x = penX; x < penX + cellW; ++x) {
                const float cx = x + 0.5f - (rect.x + w * 0.5f),
                            cy = y + 0.5f - (rect.y + h * 0.5f);
                float d;
                if (round) {
                    d = std::min(w, h) * 0.5f - std::hypot(cx, cy);
                } else {
                    const float dx = std::fabs(cx) - w * 0.5f, dy = std::fabs(cy) - h * 0.5f;
                    d = -(std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) +
                          std::min(std::max(dx, dy), 0.0f));
                }
                const float v = std::clamp(0.5f + d / (2 * atlas->spread), 0.0f, 1.0f);
                atlas->pixels[static_cast<size_t>(y) * atlas->width + x] =
                    static_cast<uint8_t>(std::lround(v * 255));
            }
        }
        penX += cellW;
        return rect;
    };

    auto sprite = [&](const char* name, float size, bool round, float border = 0) {
        ui::Sprite s;
        s.name = name;
        s.rect = place(size, size, round);
        s.borderLeft = s.borderBottom = s.borderRight = s.borderTop = border;
        atlas->sprites_.push_back(s);
    };
    for (const char* icon : {"gear", "coin", "star", "check", "restart", "arrow", "close", "lock",
                             "sound", "music", "sparkle", "hand"})
        sprite(icon, 104, true);
    sprite("circle", 48, true);
    sprite("panel", 96, false, 40);
    sprite("button", 64, false, 28);
    sprite("solid", 8, false);

    ui::Font& font = atlas->font_;
    font.name = "StandIn";
    font.pixelsPerEm = 56;
    font.ascender = 0.8f;
    font.descender = -0.2f;
    font.lineHeight = 1.2f;
    for (uint32_t c = 32; c < 127; ++c) {
        ui::Glyph g;
        g.codepoint = c;
        g.advance = c == ' ' ? 0.3f : 0.55f;
        if (c != ' ') {
            g.x0 = 0.05f, g.y0 = 0, g.x1 = 0.5f, g.y1 = 0.7f;
            g.rect =
                place((g.x1 - g.x0) * font.pixelsPerEm, (g.y1 - g.y0) * font.pixelsPerEm, false);
        }
        font.glyphs.push_back(g);
    }
    font.Index();
    return atlas;
}

}  // namespace engine::bench
