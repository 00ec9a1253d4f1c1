/*
 * Builds a small 3D stage from the level's piece meshes and points the camera at it. Build makes
 * the pillars, rings and ground, keeps references to the parts that move and ends by framing them.
 * From then on OnLateUpdate reframes when the screen size differs from the last one framed, and
 * sets the sway and the hover from the clock. The stage's size constants feed the framing, so
 * changing them also moves the camera.
 */
#include "game/ui/MenuBackdrop.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/gameplay/PieceShapes.h"
#include "game/visuals/Palette.h"
#include "game/visuals/PieceLooks.h"

namespace {

using engine::Vec3;

constexpr float kPillarSpacing = 1.7f;
constexpr int kSegments = 6;  // shorter than a level's pillars: the menu shows a small stage
// The outer pillars' centres are 3.4 apart; a base radius and 0.3 of margin on each side make up
// the rest.
constexpr float kStageWidth = 2 * kPillarSpacing + 2 * PillarShape::kBaseRadius + 0.6f;
// The hovering ring rests 0.75 above the same six steps, so 1.3 leaves 0.55 over it for its
// thickness, its tilt and its bob of 0.12.
constexpr float kStageHeight = PillarShape::kSegmentStep * kSegments + 1.3f;

// The level's own piece looks, and one ring material per colour (the menu has no colour table).
struct MenuLooks {
    const PieceLooks& pieces = PieceLooks::Shared();
    // Indexed by Palette::Piece, so the order must follow the palette. If kPieceCount grew without
    // a new entry here, the added colour would have a null material.
    std::shared_ptr<engine::Material> rings[Palette::kPieceCount] = {
        engine::Material::Lit(Palette::kPieces[0]), engine::Material::Lit(Palette::kPieces[1]),
        engine::Material::Lit(Palette::kPieces[2]), engine::Material::Lit(Palette::kPieces[3]),
        engine::Material::Lit(Palette::kPieces[4]), engine::Material::Lit(Palette::kPieces[5]),
        engine::Material::Lit(Palette::kPieces[6])};
};

// Made on first use and kept until the program ends, so building the menu again reuses the same
// materials.
const MenuLooks& Looks() {
    static const MenuLooks looks;
    return looks;
}

void Draw(engine::Node* node, const std::shared_ptr<engine::Mesh>& mesh,
          const std::shared_ptr<engine::Material>& material, bool shadow) {
    PieceLooks::Draw(node, mesh, material, shadow);
}

engine::Node* Pillar(engine::Node* parent, float x) {
    const PieceLooks& look = Looks().pieces;
    engine::Node* root = parent->CreateChild("MenuPillar");
    root->SetLocalPosition({x, 0, 0});
    engine::Node* base = root->CreateChild("Base");
    base->SetLocalPosition({0, 0.04f, 0});
    // Of the pillar's parts only the base asks for a shadow.
    Draw(base, look.base, look.pillar, true);
    for (int i = 0; i < kSegments; ++i) {
        engine::Node* segment = root->CreateChild("Segment" + std::to_string(i));
        segment->SetLocalPosition(
            {0, PillarShape::kSegmentStart + PillarShape::kSegmentStep * i, 0});
        Draw(segment, look.segment, look.pillar, false);
    }
    engine::Node* cap = root->CreateChild("Cap");
    cap->SetLocalPosition({0, PillarShape::kSegmentStep * kSegments + 0.04f, 0});
    Draw(cap, look.cap, look.pillarCap, false);
    return root;
}

// Slots count up from 0 at the lowest. The ring is a child of its pillar and so turns with the
// sway.
engine::Node* Ring(engine::Node* pillar, int slot, Palette::Piece colour) {
    engine::Node* ring = pillar->CreateChild("MenuRing");
    ring->SetLocalPosition({0, PillarShape::kSlotStart + PillarShape::kSlotStep * slot, 0});
    Draw(ring, Looks().pieces.torus, Looks().rings[colour], true);
    return ring;
}

}  // namespace

void MenuBackdrop::Build(engine::Node* cameraNode) {
    camera = cameraNode;
    engine::Node* stage = node()->CreateChild("MenuSway");
    sway = stage;
    // Almost sorted: two stacks one ring short of a merge, and the ring that completes one
    // hovering over the middle pillar.
    engine::Node* left = Pillar(stage, -kPillarSpacing);
    Ring(left, 0, Palette::kBlue);
    Ring(left, 1, Palette::kRed);
    Ring(left, 2, Palette::kRed);
    engine::Node* middle = Pillar(stage, 0);
    Ring(middle, 0, Palette::kYellow);
    Ring(middle, 1, Palette::kYellow);
    engine::Node* right = Pillar(stage, kPillarSpacing);
    Ring(right, 0, Palette::kGreen);
    Ring(right, 1, Palette::kPurple);
    Ring(right, 2, Palette::kBlue);
    Ring(right, 3, Palette::kTurquoise);
    // Slot 0 is only a starting place, replaced just below. hoverRest is in the middle pillar's
    // coordinates, which are also the ones OnLateUpdate writes.
    engine::Node* lifted = Ring(middle, 0, Palette::kYellow);
    hoverRest = {0, PillarShape::kSegmentStep * kSegments + 0.75f, 0};
    lifted->SetLocalPosition(hoverRest);
    hover = lifted;

    // Not drawn: it only catches the pieces' contact shadows.
    engine::Node* ground = node()->CreateChild("MenuGround");
    auto* groundLook = ground->AddComponent<engine::MeshRenderer>();
    groundLook->mesh = engine::Shapes::Plane(30, 30);
    groundLook->receiveShadows = true;
    Frame();
}

void MenuBackdrop::Frame() {
    engine::Node* cam = camera.Get();
    if (!cam) return;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // Recorded before the size check, so a 0 by 0 screen is not tried again each frame; the first
    // real size differs from it and triggers a new framing.
    framedWidth = width;
    framedHeight = height;
    if (width <= 0 || height <= 0) return;
    const engine::Camera* c = cam->GetComponent<engine::Camera>();
    // At distance d the view reaches d * tanV above and below its centre; for 36 degrees tanV is
    // about 0.325. A node without a Camera is framed as if it had 60 degrees.
    const float tanV = std::tan((c ? c->fieldOfView : 60.0f) * 0.5f * engine::kDegToRad);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float tanH = tanV * aspect;
    // On tall screens the larger of two distances is taken, so that both limits hold: the nearer
    // one would let the stage overrun 0.8 of the width or 0.33 of the height.
    const bool wide = aspect > 1.2f;
    // Tall screens: most of the width, at most a third of the height, a little below the middle
    // (between the title and the level button). Wide ones: half the height, on the right.
    const float distance = wide ? (kStageHeight * 0.5f) / (0.55f * tanV)
                                : std::max((kStageWidth * 0.5f) / (0.8f * tanH),
                                           (kStageHeight * 0.5f) / (0.33f * tanV));
    // Both shifts are fractions of the half view, so they look the same at any distance: 0.42 puts
    // the target 71% of the way across, and 0.14 puts it 7% of the screen's height below the
    // middle.
    const float shiftRight = wide ? 0.42f * distance * tanH : 0;
    const float shiftDown = wide ? 0 : 0.14f * distance * tanV;
    const float a = kPitch * engine::kDegToRad;
    const Vec3 forward{0, -std::sin(a), std::cos(a)};
    const Vec3 up{0, std::cos(a), std::sin(a)};
    const Vec3 target{0, kStageHeight * 0.42f, 0};
    // The camera moves against the wanted shift: moving it left shows the stage further right, and
    // moving it up shows it lower.
    cam->SetPosition(target - forward * distance - Vec3{shiftRight, 0, 0} + up * shiftDown);
    cam->SetRotation(engine::Quat::LookRotation(forward));
}

void MenuBackdrop::OnLateUpdate() {
    if (engine::Screen::width() != framedWidth || engine::Screen::height() != framedHeight) Frame();
    // Decoration on game time: it rests while the settings panel has stopped the game.
    const float t = static_cast<float>(engine::Time::time());
    // Computed from the time itself and not added up frame by frame, so it can't drift. The stage
    // turns 14 degrees each way in a cycle of about 14 seconds.
    if (engine::Node* s = sway.Get()) s->SetLocalEulerAngles({0, 14 * std::sin(t * 0.45f), 0});
    if (engine::Node* h = hover.Get()) {
        h->SetLocalPosition(hoverRest + Vec3{0, 0.12f * std::sin(t * 2.2f), 0});
        // The two tilts run at different rates, so the ring wobbles instead of rocking along one
        // line.
        h->SetLocalEulerAngles({8 * std::sin(t * 1.3f), 0, 6 * std::cos(t * 1.1f)});
    }
}
