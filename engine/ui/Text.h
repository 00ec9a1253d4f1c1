#pragma once
// A label: UTF-8 text in the atlas font, laid out in its rectangle (see TextLayout.h).
//
//   auto* score = node->AddComponent<engine::ui::Text>("0");
//   score->SetFontSize(72);
//   score->SetAlignment(engine::ui::TextAlignment::MiddleCenter);
//   score->SetOutline(engine::Color::Hex(0x3A2A66), 4);             // 4 units wide
//   score->SetShadow(engine::Color{0, 0, 0, 0.5f}, {0, -6}, 0.2f);
//   score->SetNumber(points);                                        // no allocation
//
// Text does not take presses by default (raycastTarget off), so a label on a button leaves
// the press to the button. Layout runs again only when the text, a layout setting, the
// rectangle or the font changed; colours and effects only refill the vertices.
// Drawn in layers over all its glyphs: the shadow, then the outline, then the fill.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
public:
    explicit Text(std::string_view text = {});

    const std::string& text() const { return text_; }
    // Copies into the string it holds: no allocation while the text fits its capacity.
    void SetText(std::string_view text);
    // Decimal, '-' for negatives; never allocates once the text's capacity holds 20 bytes.
    void SetNumber(long long value);

    const TextSettings& settings() const { return settings_; }
    void SetSettings(const TextSettings& settings);
    float fontSize() const { return settings_.fontSize; }
    void SetFontSize(float size);  // own units per em, > 0
    TextAlignment alignment() const { return settings_.alignment; }
    void SetAlignment(TextAlignment alignment);
    bool wrap() const { return settings_.wrap; }
    void SetWrap(bool on);
    VerticalOverflow verticalOverflow() const { return settings_.verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow overflow);
    bool bestFit() const { return settings_.bestFit; }
    void SetBestFit(bool on);
    // Sizes best fit chooses from, own units per em, 0 < min <= max.
    void SetBestFitRange(float min, float max);
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);  // x the font's line height, >= 0

    // Width in own units; 0 for no outline.
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width);
    // Offset in own units, softness in distance-field units (0: sharp).
    bool hasShadow() const { return shadow_; }
    Color shadowColor() const { return shadowColor_; }
    Vec2 shadowOffset() const { return shadowOffset_; }
    float shadowSoftness() const { return shadowSoftness_; }
    void SetShadow(Color color, Vec2 offset, float softness = 0);
    void ClearShadow();

    // Lays out for this font and rectangle unless the last layout already did; the draw does
    // it with the canvas's atlas, so call it only to read a layout before the first draw.
    const TextLayoutResult& Layout(const Font& font, const Rect& rect) const;
    // The last layout (empty before the first).
    const TextLayoutResult& layout() const { return layout_; }
    // The size the last layout used: the font size, or best fit's choice.
    float laidOutFontSize() const { return layout_.fontSize; }
    int lineCount() const { return layout_.lineCount(); }
    // Bumped by every layout that ran.
    uint32_t layoutVersion() const { return layoutVersion_; }

    // The width the text takes on one line (only '\n' breaks it) at the font size, and the
    // height of its lines wrapped at `width` (no wrap when wrapping is off), in own units.
    // Measured with the last layout's font, else the canvas's atlas; 0 when there is none.
    float preferredWidth() const;
    float preferredHeight(float width) const;

    // Distance-field edge of the outline layer for a size: 0.5 less the width in field units.
    static float OutlineEdge(const Atlas& atlas, float outlineWidth, float fontSize);

    void Populate(UiMesh& mesh, const GraphicContext& context) const override;

private:
    void LayoutChanged();
    bool Reject(bool bad, const char* what) const;
    const Font* MeasuringFont() const;
    void EmitLayer(UiMesh& mesh, const GraphicContext& context, Vec2 offset, Color color,
                   float edge, float softness) const;

    std::string text_;
    TextSettings settings_;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;
    bool shadow_ = false;
    Color shadowColor_ = {0, 0, 0, 0.5f};
    Vec2 shadowOffset_ = {0, -4};
    float shadowSoftness_ = 0;

    mutable TextLayoutResult layout_;
    mutable bool layoutStale_ = true;
    mutable const Font* laidOutFont_ = nullptr;
    mutable Rect laidOutRect_;
    mutable uint32_t layoutVersion_ = 0;
};

}  // namespace engine::ui
