#include "game/visuals/PieceLooks.h"

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/gameplay/PieceShapes.h"
#include "game/visuals/Palette.h"

const PieceLooks& PieceLooks::Shared() {
    // Tessellated for the largest a piece gets on a phone's screen (a ring some 170 pixels
    // across at 1080x1920): silhouettes stay within a pixel of round, and every triangle more
    // costs vertex and setup work on devices that draw in software.
    static const PieceLooks looks{
        // A segment's ends are never seen: each stands on the base or on the segment below,
        // and the top one is under the cap's ball.
        engine::Shapes::Cylinder(PillarShape::kRadius, PillarShape::kSegmentStep, 16, 0.05f, 2,
                                 engine::Shapes::Ends::Open),
        engine::Shapes::Sphere(PillarShape::kCapRadius, 20),
        engine::Shapes::Cylinder(PillarShape::kBaseRadius, 0.08f, 24, 0.03f, 2),
        engine::Shapes::Torus(RingShape::kRadius, RingShape::kTube, 24, 12),
        engine::Shapes::Cylinder(PlatformShape::kRadius, 0.08f, 24, 0.03f, 2),
        engine::Material::Lit(Palette::kPillar),
        engine::Material::Lit(Palette::kPillarCap),
        engine::Material::Lit(Palette::kPlatform),
    };
    return looks;
}

engine::MeshRenderer* PieceLooks::Draw(engine::Node* node,
                                       const std::shared_ptr<engine::Mesh>& mesh,
                                       const std::shared_ptr<engine::Material>& material,
                                       bool castShadows) {
    auto* renderer = node->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = material;
    renderer->castShadows = castShadows;
    return renderer;
}
