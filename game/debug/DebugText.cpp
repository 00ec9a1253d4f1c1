/*
 * Draws a styled label by letting the base text build its quads first and then re-emitting them.
 * Normal style goes straight to the target mesh; the others pass through the scratch mesh plain_,
 * where bold lowers each quad's edge value and italic shifts its corners sideways. The base layout
 * is not redone, so line breaks stay those of the plain text.
 */
#include "game/debug/DebugText.h"

#include <algorithm>

#include "engine/ui/Atlas.h"

void DebugText::SetFontStyle(FontStyle style) {
    // An unchanged style returns early, so setting it on every redraw does not dirty the label.
    if (style == style_) return;
    style_ = style;
    SetDirty();
}

void DebugText::Populate(engine::ui::UiMesh& mesh,
                         const engine::ui::GraphicContext& context) const {
    if (style_ == FontStyle::Normal) {
        Text::Populate(mesh, context);
        return;
    }
    // The scratch mesh outlives the call; without the clear, the previous draw's quads would be
    // emitted again.
    plain_.Clear();
    Text::Populate(plain_, context);

    // Bold: every layer's edge moves out by the growth, in distance-field units.
    const float grow =
        bold() ? engine::ui::kEdge - OutlineEdge(context.atlas, kBoldGrowthEms * laidOutFontSize(),
                                                 laidOutFontSize())
               : 0.0f;
    // Italic: leaned in the text's own units, so a rotated or scaled label leans with it.
    engine::ui::Affine2 toLocal;
    // If the transform cannot be inverted, the glyphs stay upright.
    const bool lean = italic() && context.toScreen.Invert(toLocal);
    const float middle = context.rect.y + context.rect.height * 0.5f;

    const auto& v = plain_.vertices();
    for (size_t q = 0; q + 3 < v.size(); q += 4) {
        engine::Vec2 corners[4], uv[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = {v[q + i].x, v[q + i].y};
            uv[i] = {v[q + i].u, v[q + i].v};
            if (lean) {
                engine::Vec2 local = toLocal.Apply(corners[i]);
                // A corner 10 units off the middle line in y moves 2.126 units in x; one on the
                // line stays put.
                local.x += (local.y - middle) * kItalicSlant;
                corners[i] = context.toScreen.Apply(local);
            }
        }
        const auto& first = v[q];
        const engine::Color color{first.r / 255.0f, first.g / 255.0f, first.b / 255.0f,
                                  first.a / 255.0f};
        const float edge = std::max(first.edge / 255.0f - grow, 0.0f);
        mesh.AddQuad(corners, uv, color, edge, first.softness / 255.0f);
    }
}
