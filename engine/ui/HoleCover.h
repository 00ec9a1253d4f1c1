#pragma once
// A cover over the whole screen with a round hole in it: the circle inscribed in the graphic's
// rectangle (its smaller side is the diameter) is left clear and everything else, out to the
// screen's edges, is filled with the colour. Shrinking the rectangle closes the hole (an iris
// wipe); at size 0 the screen is covered.
//
//   Node* iris = engine::ui::CreateUiNode(canvasNode, "Iris");
//   auto* rect = iris->GetComponent<engine::ui::RectTransform>();
//   rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2600, 2600});
//   iris->AddComponent<engine::ui::HoleCover>()->SetColor(navy);
//   engine::Tween::SizeDelta(rect, {0, 0}, 0.5f);          // closes over the screen
//
// One quad over the screen, drawn as an inverted exact disc (kVertexDisc | kVertexInverted), so
// the rim is round and one pixel soft at any size and there are no seams. Presses on the cover
// stop there; presses in the hole go through. While the hole holds the whole screen nothing is
// drawn.

#include "engine/ui/Graphic.h"

namespace engine::ui {

class HoleCover : public Graphic {
public:
    HoleCover() : Graphic(/*raycastTarget=*/true) {}

    // Where the rim lies in the disc's field (0.5: on the inscribed circle; higher narrows the
    // hole, 0.6 to 0.8 of its radius) and extra blur of the rim, in the same units.
    float edge() const { return edge_; }
    void SetEdge(float edge);
    float softness() const { return softness_; }
    void SetSoftness(float softness);

    // The hole's centre and radius in own units (the rim at edge 0.5), from the last layout.
    Vec2 holeCenter() const;
    float holeRadius() const;

    // Covered where the drawn cover is at least half opaque: outside the rim.
    bool HitTest(Vec2 local) const override;
    void Populate(UiMesh& mesh, const GraphicContext& context) const override;

private:
    float edge_ = kEdge;
    float softness_ = 0;
};

}  // namespace engine::ui
