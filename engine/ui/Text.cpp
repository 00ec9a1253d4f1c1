/*
 * Turns a string into glyph quads. Changes to text or settings go through LayoutChanged, which
 * marks the cached layout stale, while outline and shadow changes only ask for a redraw because
 * they do not move glyphs. Populate brings the layout up to date and then emits the same glyphs
 * once per layer: shadow, outline, fill.
 */
#include "engine/ui/Text.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

Text::Text(std::string_view text) : Graphic(/*raycastTarget=*/false) {
    text_.reserve(32);  // any number SetNumber writes, and most short labels
    text_.assign(text);
}

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    LayoutChanged();
}

void Text::SetNumber(long long value) {
    char digits[24];
    // The longest value, the most negative one, takes 20 characters, so the conversion cannot run
    // out of room. to_chars writes no terminator, hence the explicit length.
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    SetText({digits, static_cast<size_t>(end - digits)});
}

void Text::SetSettings(const TextSettings& settings) {
    // The conditions are written as negated comparisons so that NaN, for which every comparison is
    // false, is rejected too.
    if (Reject(!(settings.fontSize > 0), "font size must be above 0") ||
        Reject(!(settings.bestFitMin > 0 && settings.bestFitMin <= settings.bestFitMax),
               "best fit needs 0 < min <= max") ||
        Reject(!(settings.lineSpacing >= 0), "line spacing must not be negative"))
        return;
    if (settings == settings_) return;
    settings_ = settings;
    LayoutChanged();
}

void Text::SetFontSize(float size) {
    // Like the other single-setting methods, this edits a copy, so the checks and the comparison
    // in SetSettings apply and a rejected value leaves settings_ as it was.
    TextSettings s = settings_;
    s.fontSize = size;
    SetSettings(s);
}

void Text::SetAlignment(TextAlignment alignment) {
    TextSettings s = settings_;
    s.alignment = alignment;
    SetSettings(s);
}

void Text::SetWrap(bool on) {
    TextSettings s = settings_;
    s.wrap = on;
    SetSettings(s);
}

void Text::SetVerticalOverflow(VerticalOverflow overflow) {
    TextSettings s = settings_;
    s.verticalOverflow = overflow;
    SetSettings(s);
}

void Text::SetBestFit(bool on) {
    TextSettings s = settings_;
    s.bestFit = on;
    SetSettings(s);
}

void Text::SetBestFitRange(float min, float max) {
    TextSettings s = settings_;
    // Both ends change together: going from 10..40 to 50..80 one end at a time would be rejected
    // if the minimum went first.
    s.bestFitMin = min;
    s.bestFitMax = max;
    SetSettings(s);
}

void Text::SetLineSpacing(float spacing) {
    TextSettings s = settings_;
    s.lineSpacing = spacing;
    SetSettings(s);
}

void Text::SetOutline(Color color, float width) {
    if (Reject(!(width >= 0), "outline width must not be negative")) return;
    if (color == outlineColor_ && width == outlineWidth_) return;
    outlineColor_ = color;
    outlineWidth_ = width;
    SetDirty();
}

void Text::SetShadow(Color color, Vec2 offset, float softness) {
    if (Reject(!(softness >= 0), "shadow softness must not be negative")) return;
    // shadow_ is part of the test so that the same values switch the shadow on again after
    // ClearShadow.
    if (shadow_ && color == shadowColor_ && offset == shadowOffset_ && softness == shadowSoftness_)
        return;
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowSoftness_ = softness;
    SetDirty();
}

void Text::ClearShadow() {
    if (!shadow_) return;
    shadow_ = false;
    SetDirty();
}

void Text::LayoutChanged() {
    layoutStale_ = true;
    SetDirty();
}

bool Text::Reject(bool bad, const char* what) const {
    if (bad)
        Log::Error("Text '" + (node() ? node()->name() : std::string("(no node)")) + "': " + what +
                   "; the setting is unchanged");
    return bad;
}

const TextLayoutResult& Text::Layout(const Font& font, const Rect& rect) const {
    // The font is compared by address, the rectangle by value; text and settings are covered by
    // layoutStale_. The returned reference is to the one cached result, which the next relayout
    // overwrites.
    if (layoutStale_ || laidOutFont_ != &font || !(laidOutRect_ == rect)) {
        LayoutText(text_, font, settings_, rect, layout_);
        layoutStale_ = false;
        laidOutFont_ = &font;
        laidOutRect_ = rect;
        ++layoutVersion_;
    }
    return layout_;
}

const Font* Text::MeasuringFont() const {
    // The font last drawn with comes first, so measurements agree with what is shown; before any
    // layout the canvas's atlas is used, then the default one.
    if (laidOutFont_) return laidOutFont_;
    if (const Canvas* c = canvas(); c && c->atlas()) return &c->atlas()->font();
    const auto atlas = Atlas::Default();
    return atlas ? &atlas->font() : nullptr;
}

float Text::preferredWidth() const {
    const Font* font = MeasuringFont();
    return font ? MeasureText(text_, *font, settings_.fontSize, settings_.lineSpacing).x : 0;
}

float Text::preferredHeight(float width) const {
    const Font* font = MeasuringFont();
    if (!font) return 0;
    // Without wrapping the given width has no effect on the height.
    return MeasureText(text_, *font, settings_.fontSize, settings_.lineSpacing,
                       settings_.wrap ? width : kNoWrap)
        .y;
}

float Text::OutlineEdge(const Atlas& atlas, float outlineWidth, float fontSize) {
    if (fontSize <= 0 || atlas.spread <= 0) return kEdge;
    // Own units -> texels of the bake (pixelsPerEm per fontSize units) -> field units.
    const float field = outlineWidth * atlas.font().pixelsPerEm / (fontSize * 2 * atlas.spread);
    return field < kEdge ? kEdge - field : 0;
}

// Reads layout_ as it stands, so Layout must have run for this context first.
void Text::EmitLayer(UiMesh& mesh, const GraphicContext& context, Vec2 offset, Color color,
                     float edge, float softness) const {
    const Atlas& atlas = context.atlas;
    const float ppe = atlas.font().pixelsPerEm;
    const float padEms = ppe > 0 ? atlas.padding / ppe : 0;
    const float pad = atlas.padding;
    for (const PlacedGlyph& placed : layout_.glyphs) {
        const Glyph& g = *placed.glyph;
        const float s = placed.scale;
        // The box grows by the same padding as the texture rectangle below, so the glyph keeps its
        // size. Padding of 6 texels at 48 per em is 0.125 em, or 4 units on each side at scale 32.
        const Rect box{placed.pen.x + offset.x + (g.x0 - padEms) * s,
                       placed.pen.y + offset.y + (g.y0 - padEms) * s,
                       (g.x1 - g.x0 + 2 * padEms) * s, (g.y1 - g.y0 + 2 * padEms) * s};
        // v grows down the rows: the quad's top is the rect's first row.
        const Vec2 topLeft = atlas.Uv(g.rect.x - pad, g.rect.y - pad);
        const Vec2 bottomRight = atlas.Uv(g.rect.x + g.rect.w + pad, g.rect.y + g.rect.h + pad);
        mesh.AddRect(context.toScreen, box, {topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y},
                     color, edge, softness);
    }
}

void Text::Populate(UiMesh& mesh, const GraphicContext& context) const {
    Layout(context.atlas.font(), context.rect);
    if (layout_.glyphs.empty()) return;
    const Color fill = DrawColor(context.alpha);
    const Color t = tint();
    // Effects take the tint's colour and the fill's alpha, so they fade with the text: a shadow
    // alpha of 0.5 under a fill alpha of 0.4 becomes 0.2.
    const auto effect = [&](Color c) {
        return Color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * fill.a};
    };

    const bool outline = outlineWidth_ > 0 && outlineColor_.a > 0;
    // Uses the font size of the layout, not the setting, so the outline keeps its width if best
    // fit picked another size.
    const float outlineEdge =
        outline ? OutlineEdge(context.atlas, outlineWidth_, layout_.fontSize) : kEdge;
    // The shadow is cast by the outlined shape.
    if (shadow_ && shadowColor_.a > 0)
        EmitLayer(mesh, context, shadowOffset_, effect(shadowColor_), outlineEdge, shadowSoftness_);
    // Layers are added back to front, the fill last so that it covers the inner part of the
    // outline.
    if (outline) EmitLayer(mesh, context, {}, effect(outlineColor_), outlineEdge, 0);
    EmitLayer(mesh, context, {}, fill, kEdge, 0);
}

}  // namespace engine::ui
