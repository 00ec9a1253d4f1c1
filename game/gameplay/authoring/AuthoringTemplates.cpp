/*
 * Defines how authoring pillars and rings are put together and registers both builders by name, so
 * that LevelCreator can instantiate them through the shared registry. The builders draw from one
 * common set of meshes and materials. A new pillar starts with no segment showing and a new ring
 * without a material; both get their final look when LevelCreatorBaseObject::AddMovingObject runs.
 */
#include "game/gameplay/authoring/AuthoringTemplates.h"

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/gameplay/authoring/LevelCreatorBaseObject.h"
#include "game/gameplay/authoring/LevelCreatorMovingObject.h"
#include "game/visuals/Palette.h"

namespace {

// Held by shared_ptr, so each pillar and ring points at the same meshes instead of making its own.
struct Looks {
    std::shared_ptr<engine::Mesh> segment =
        engine::Shapes::Cylinder(PillarShape::kRadius, PillarShape::kSegmentStep, 24, 0.05f);
    std::shared_ptr<engine::Mesh> cap = engine::Shapes::Sphere(PillarShape::kCapRadius, 16);
    std::shared_ptr<engine::Mesh> torus = engine::Shapes::Torus(RingShape::kRadius, RingShape::kTube);
    std::shared_ptr<engine::Material> pillar = engine::Material::Lit(Palette::kPillar);
    std::shared_ptr<engine::Material> cap_ = engine::Material::Lit(Palette::kPillarCap);
};

// The function-local static is built on the first call, when a template is first instantiated, and
// not during program start-up.
const Looks& Look() {
    static const Looks looks;
    return looks;
}

engine::MeshRenderer* Draw(engine::Node* node, const std::shared_ptr<engine::Mesh>& mesh,
                           const std::shared_ptr<engine::Material>& material) {
    auto* renderer = node->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = material;
    return renderer;
}

engine::Node* BuildPillar(engine::Node* parent) {
    engine::Node* root = engine::CreateTemplateRoot(kAuthoringPillarTemplate, parent);
    if (!root) return nullptr;
    const Looks& look = Look();
    engine::Node* body = root->CreateChild("Body");
    // Collected bottom first, because SetBaseObjectPillorLimit shows the first so many entries and
    // hides the rest.
    std::vector<engine::Node*> segments;
    for (int i = 0; i < PillarShape::kSegments; ++i) {
        engine::Node* segment = body->CreateChild("Segment" + std::to_string(i));
        Draw(segment, look.segment, look.pillar);
        segments.push_back(segment);
    }
    engine::Node* cap = body->CreateChild("Cap");
    Draw(cap, look.cap, look.cap_);
    auto* pillar = root->AddComponent<LevelCreatorBaseObject>();
    pillar->SetAuthored(std::move(segments), cap, PillarShape::kSegmentStart,
                        PillarShape::kSegmentStep, PillarShape::kSlotStart,
                        PillarShape::kSlotStep);
    // A limit of 0 hides all the segments and sets the cap at the height of the first one. It must
    // follow SetAuthored, which supplies the nodes and distances used.
    pillar->SetBaseObjectPillorLimit(0);
    return root;
}

engine::Node* BuildRing(engine::Node* parent) {
    engine::Node* root = engine::CreateTemplateRoot(kAuthoringRingTemplate, parent);
    if (!root) return nullptr;
    auto* ring = root->AddComponent<LevelCreatorMovingObject>();
    // No material yet, since the colour is known only when AddMovingObject sets ObjectType and
    // then calls SetMaterial.
    ring->MeshRenderer = Draw(root->CreateChild("Mesh"), Look().torus, nullptr);
    return root;
}

}  // namespace

void RegisterAuthoringTemplates() {
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Shared();
    // Each name is checked on its own, which lets MakeLevelCreator call this for every layout it
    // sets up.
    if (!templates.Has(kAuthoringPillarTemplate))
        templates.Register(kAuthoringPillarTemplate, BuildPillar);
    if (!templates.Has(kAuthoringRingTemplate))
        templates.Register(kAuthoringRingTemplate, BuildRing);
}

std::vector<std::shared_ptr<engine::Material>> AuthoringMaterials() {
    std::vector<std::shared_ptr<engine::Material>> materials;
    // The grey entry shifts the piece colours up by one, so kPieces[2] is entry 3, as indexing by
    // ObjectType's number requires.
    materials.push_back(engine::Material::Lit(engine::Color::Hex(0x9A9A9A)));
    for (const engine::Color& colour : Palette::kPieces)
        materials.push_back(engine::Material::Lit(colour));
    return materials;
}
