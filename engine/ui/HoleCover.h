#pragma once
// A cover over the whole screen with a hole in it: the hole is a sprite of the atlas ("circle"
// unless set) fitted into the graphic's rectangle, aspect kept and centred, and everything
// outside it, out to the screen's edges, is filled with the colour. Shrinking the rectangle
// closes the hole (an iris wipe); at size 0 the screen is covered.
//
//   Node* iris = engine::ui::CreateUiNode(canvasNode, "Iris");
//   auto* rect = iris->GetComponent<engine::ui::RectTransform>();
//   rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2600, 2600});
//   iris->AddComponent<engine::ui::HoleCover>()->SetColor(navy);
//   engine::Tween::SizeDelta(rect, {0, 0}, 0.5f);          // closes over the screen
//
// Drawn as the hole sprite with inverted coverage plus up to four plain quads around it (the
// atlas's "solid" sprite), so the hole's edge is as crisp as any sprite at any size. Presses on
// the cover stop there; presses in the hole go through. Once the hole spans the whole screen
// nothing is drawn (for holes that are convex, such as the circle).

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

struct Sprite;

class HoleCover : public Graphic {
public:
    explicit HoleCover(std::string holeSprite = "circle");

    const std::string& holeSprite() const { return holeSprite_; }
    void SetHoleSprite(std::string name);
    // The hole's edge in the distance field (0.5: as baked; higher narrows the hole) and extra
    // blur of that edge.
    float edge() const { return edge_; }
    void SetEdge(float edge);
    float softness() const { return softness_; }
    void SetSoftness(float softness);

    // Covered where the drawn cover is at least half opaque: outside the hole.
    bool HitTest(Vec2 local) const override;
    void Populate(UiMesh& mesh, const GraphicContext& context) const override;

private:
    // The hole and the fill sprites of `atlas`; false (logged once) when one is missing.
    bool Resolve(const Atlas& atlas) const;
    // The hole's shape value (0..1, 0.5 on its edge) under a point in own units.
    float FieldAt(const Atlas& atlas, Rect rect, Vec2 local) const;

    std::string holeSprite_;
    float edge_ = kEdge;
    float softness_ = 0;
    mutable const Sprite* hole_ = nullptr;
    mutable const Sprite* fill_ = nullptr;
    mutable const Atlas* resolvedIn_ = nullptr;
    mutable bool reportedMissing_ = false;
};

}  // namespace engine::ui
