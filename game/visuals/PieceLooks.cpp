#include "game/visuals/PieceLooks.h"

#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/gameplay/PieceShapes.h"
#include "game/visuals/Palette.h"

const PieceLooks& PieceLooks::Shared() {
    static const PieceLooks looks{
        engine::Shapes::Cylinder(PillarShape::kRadius, PillarShape::kSegmentStep, 32, 0.05f),
        engine::Shapes::Sphere(PillarShape::kCapRadius, 24),
        engine::Shapes::Cylinder(PillarShape::kBaseRadius, 0.08f, 40, 0.03f),
        engine::Shapes::Torus(RingShape::kRadius, RingShape::kTube),
        engine::Shapes::Cylinder(PlatformShape::kRadius, 0.08f, 40, 0.03f),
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
