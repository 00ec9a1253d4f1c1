/*
 * Turns a sprite name and drawing options into quads in the canvas's mesh. Each setter ignores an
 * unchanged value and otherwise marks the graphic dirty; Populate then looks the sprite up in the
 * current atlas, builds an ImageShape from the stored options and hands it to the emitter for its
 * type.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine::ui {

Image::Image(std::string sprite) : Graphic(/*raycastTarget=*/true), sprite_(std::move(sprite)) {}

void Image::SetSprite(std::string name) {
    if (name == sprite_) return;
    sprite_ = std::move(name);
    // Drops the cached lookup so that Populate searches for the new name, which may then be
    // reported once in its turn.
    resolvedIn_ = nullptr;
    reportedMissing_ = false;
    SetDirty();
}

void Image::SetType(ImageType type) {
    if (type == type_) return;
    type_ = type;
    SetDirty();
}

void Image::SetPreserveAspect(bool on) {
    if (on == preserveAspect_) return;
    preserveAspect_ = on;
    SetDirty();
}

void Image::SetBorderScale(float scale) {
    if (scale == borderScale_) return;
    borderScale_ = scale;
    SetDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    SetDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    SetDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == fillClockwise_) return;
    fillClockwise_ = clockwise;
    SetDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so passing 1.2 to a bar already at 1 causes no refill.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetDirty();
}

void Image::SetEdge(float edge) {
    if (edge == edge_) return;
    edge_ = edge;
    SetDirty();
}

void Image::SetSoftness(float softness) {
    if (softness == softness_) return;
    softness_ = softness;
    SetDirty();
}

void Image::Populate(UiMesh& mesh, const GraphicContext& context) const {
    // One lookup serves until the name or the atlas changes; a failed one is remembered too, as
    // null.
    if (resolvedIn_ != &context.atlas) {
        resolvedIn_ = &context.atlas;
        resolved_ = context.atlas.FindSprite(sprite_);
    }
    if (!resolved_) {
        if (!reportedMissing_)
            Log::Error("Image '" + node()->name() + "': no sprite '" + sprite_ + "' in the UI atlas");
        reportedMissing_ = true;
        return;
    }
    ImageShape shape{&context.atlas, resolved_, context.rect, DrawColor(context.alpha), edge_,
                     softness_};
    // The sliced type takes the full rectangle, even for a sprite without borders, which
    // EmitSliced draws as a simple quad.
    if (preserveAspect_ && type_ != ImageType::Sliced) shape.rect = PreserveAspect(shape.rect, *resolved_);
    switch (type_) {
        case ImageType::Simple:
            EmitSimple(mesh, context.toScreen, shape);
            break;
        case ImageType::Sliced:
            EmitSliced(mesh, context.toScreen, shape, borderScale_);
            break;
        case ImageType::Filled:
            EmitFilled(mesh, context.toScreen, shape, fillMethod_, fillOrigin_, fillClockwise_,
                       fillAmount_);
            break;
    }
}

}  // namespace engine::ui
