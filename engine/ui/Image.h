#pragma once
// A sprite of the atlas, tinted: simple, 9-sliced or filled.
//
//   auto* bar = node->AddComponent<engine::ui::Image>("panel");
//   bar->SetType(engine::ui::ImageType::Filled);
//   bar->SetFillMethod(engine::ui::FillMethod::Horizontal);
//   bar->SetFillAmount(0.25f);
//   engine::Tween::Fill(bar, 1, 1.0f);     // fills on the tween's clock
//
// An unknown sprite name draws nothing and is logged once when first drawn.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace engine::ui {

class Image : public Graphic {
public:
    explicit Image(std::string sprite = "solid");

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name);
    ImageType type() const { return type_; }
    void SetType(ImageType type);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    // Own units per border texel of a sliced sprite.
    float borderScale() const { return borderScale_; }
    void SetBorderScale(float scale);

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    // FillOrigin for linear fills, RadialOrigin for radial ones, as an int.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Distance-field edge (0.5: as baked; lower grows the shape) and extra blur: a soft shadow
    // is the same sprite with a lower edge and some softness.
    float edge() const { return edge_; }
    void SetEdge(float edge);
    float softness() const { return softness_; }
    void SetSoftness(float softness);

    void Populate(UiMesh& mesh, const GraphicContext& context) const override;

private:
    std::string sprite_;
    mutable const Sprite* resolved_ = nullptr;
    mutable const Atlas* resolvedIn_ = nullptr;
    mutable bool reportedMissing_ = false;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    float borderScale_ = 1;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    float edge_ = kEdge;
    float softness_ = 0;
};

}  // namespace engine::ui
