#pragma once
// A label with a font style, for the debug canvas: the toolkit's Text drawn heavier (bold),
// slanted (italic) or both. The atlas holds one weight of the font, so bold grows every glyph's
// shape by a twentieth of an em and italic leans the glyphs 12 degrees about the rectangle's
// middle line; normal draws exactly as Text does.
//
//   auto* line = node->AddComponent<DebugText>("60 fps");
//   line->SetFontStyle(FontStyle::BoldAndItalic);

#include <string_view>

#include "engine/ui/Text.h"

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class DebugText : public engine::ui::Text {
public:
    explicit DebugText(std::string_view text = {}) : Text(text) {}

    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle style);

    bool bold() const { return style_ == FontStyle::Bold || style_ == FontStyle::BoldAndItalic; }
    bool italic() const {
        return style_ == FontStyle::Italic || style_ == FontStyle::BoldAndItalic;
    }

    static constexpr float kBoldGrowthEms = 0.05f;
    static constexpr float kItalicSlant = 0.2126f;  // tan 12 degrees

    void Populate(engine::ui::UiMesh& mesh,
                  const engine::ui::GraphicContext& context) const override;

private:
    FontStyle style_ = FontStyle::Normal;
    mutable engine::ui::UiMesh plain_;  // Text's own quads, before the style; keeps its capacity
};
