#pragma once
// Where each glyph of a UTF-8 string goes inside a rectangle, as pure math: no node, no mesh.
//
//   engine::ui::TextSettings settings;
//   settings.fontSize = 64;                                    // own units per em
//   settings.alignment = engine::ui::TextAlignment::MiddleCenter;
//   engine::ui::TextLayoutResult layout;                       // keep it: its vectors are reused
//   engine::ui::LayoutText("Level 12", font, settings, rect, layout);
//   for (const auto& g : layout.glyphs) ... g.glyph, g.pen, g.scale
//
// Lines wrap at spaces (when wrapping is on); a word wider than the line breaks between its
// characters; '\n' always starts a new line. Characters the font lacks (and bytes that are not
// valid UTF-8) draw as '?', or nothing when the font lacks that too; other control characters
// draw nothing. Lines stack from the ascender of the first to the descender of the last, one
// line height x line spacing apart. With truncation, lines that do not fit the rectangle's height
// are dropped from the end (none fit when the rectangle is lower than one line).
// Best fit picks the largest size from min to max (whole-unit steps up from min, and max itself)
// at which every line fits the rectangle without breaking a word; min when none does. Sizes
// below 1 count as 1.

#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class VerticalOverflow { Truncate, Overflow };

struct TextSettings {
    float fontSize = 36;  // own units per em
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    bool bestFit = false;
    float bestFitMin = 10, bestFitMax = 72;  // own units per em
    float lineSpacing = 1;                   // x the font's line height
    bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
    const Glyph* glyph;
    Vec2 pen;     // own units: the pen on the baseline; the glyph's box is pen + box * scale
    float scale;  // own units per em
};

struct TextLine {
    uint32_t begin, end;  // bytes of the text, trailing spaces left out
    Vec2 origin;          // own units: the pen at the line's start, on its baseline
    float width;          // own units, sum of advances and kerning
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // glyphs with ink (no spaces), in text order
    std::vector<TextLine> lines;      // the lines shown
    float fontSize = 0;               // the size laid out at (best fit's choice)
    Rect bounds;                      // shown lines: advance widths by ascender-to-descender boxes
    bool truncated = false;           // lines were dropped for lack of height

    int lineCount() const { return static_cast<int>(lines.size()); }
};

void LayoutText(std::string_view text, const Font& font, const TextSettings& settings,
                const Rect& rect, TextLayoutResult& out);

constexpr float kNoWrap = std::numeric_limits<float>::infinity();

// Width of the widest line and height of all lines at this size, wrapping at `maxWidth` own
// units; allocates nothing.
Vec2 MeasureText(std::string_view text, const Font& font, float fontSize, float lineSpacing = 1,
                 float maxWidth = kNoWrap);

}  // namespace engine::ui
