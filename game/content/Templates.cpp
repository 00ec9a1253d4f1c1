/*
 * Builds the node trees of the puzzle's templates and registers the builder functions by name.
 * Each builder creates its root, returns null if that fails, hangs the visible parts on child
 * nodes and puts the gameplay component on the root, handing it the children it has to move or
 * recolour. The pillar, ring and explosion also get a pool element. Meshes and materials come from
 * the one shared PieceLooks, so further instances add nodes but no new geometry. Names already
 * registered are skipped.
 */
#include "game/content/Templates.h"

#include "game/ui/UiTemplates.h"
#include "game/economy/CurrencyDropTemplates.h"

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shapes.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/MergeExplosionEffect.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/tutorial/TutorialTemplates.h"
#include "game/services/PoolElement.h"
#include "game/visuals/Palette.h"
#include "game/visuals/PieceLooks.h"
#include "game/visuals/RingSymbol.h"

namespace {

const PieceLooks& Look() { return PieceLooks::Shared(); }

// Mesh and material may be null; the ring uses this for parts that get their look later.
engine::MeshRenderer* Draw(engine::Node* node, const std::shared_ptr<engine::Mesh>& mesh,
                           const std::shared_ptr<engine::Material>& material, bool shadow) {
    return PieceLooks::Draw(node, mesh, material, shadow);
}

// Pooled templates carry the element that brings them back to the pool.
void MakePooled(engine::Node* root) {
    root->AddComponent<Zavo::Managers::Pool::PoolElement>();
}

engine::Node* BuildPillar(engine::Node* parent) {
    engine::Node* root = engine::CreateTemplateRoot(kPillarTemplate, parent);
    if (!root) return nullptr;
    MakePooled(root);
    root->SetTag("BaseObject");
    // Keeps the collider on a different layer from the ground that drags follow, so a physics
    // query can be limited to one of the two.
    root->SetLayer(PuzzleLayers::kBoard);
    auto* collider = root->AddComponent<engine::CapsuleCollider>();
    collider->radius = PillarShape::kColliderRadius;
    collider->center = {0, PillarShape::kColliderCenterY, 0};
    collider->direction = engine::CapsuleCollider::Axis::Y;

    const PieceLooks& look = Look();
    Draw(root->CreateChild("Base"), look.base, look.pillar, true)
        ->node()
        ->SetLocalPosition({0, 0.04f, 0});
    engine::Node* body = root->CreateChild("Body");
    std::vector<engine::Node*> segments;
    for (int i = 0; i < PillarShape::kSegments; ++i) {
        engine::Node* segment = body->CreateChild("Segment" + std::to_string(i));
        // The base leaves the pillar's contact shadow; a blob per segment would stack too dark.
        Draw(segment, look.segment, look.pillar, false);
        segments.push_back(segment);
    }
    engine::Node* cap = body->CreateChild("Cap");
    Draw(cap, look.cap, look.pillarCap, false);
    auto* pillar = root->AddComponent<BaseObject>();
    // Segments and cap are still at their parent's origin here; BaseObject receives them together
    // with the start and step values that space them out. The list is moved from, so the limit
    // below is taken from the constant and not from the list's size.
    pillar->SetAuthored(std::move(segments), cap, PillarShape::kSegmentStart,
                        PillarShape::kSegmentStep, PillarShape::kSlotStart, PillarShape::kSlotStep);
    pillar->SetBaseObjectPillorLimit(PillarShape::kSegments);
    return root;
}

engine::Node* BuildRing(engine::Node* parent) {
    engine::Node* root = engine::CreateTemplateRoot(kRingTemplate, parent);
    if (!root) return nullptr;
    MakePooled(root);
    // Everything visible hangs below this node, so it can be animated without touching the root's
    // own transform.
    engine::Node* punch = root->CreateChild("Punch");
    // The colour's material is given by the ring's set-up.
    engine::MeshRenderer* mesh = Draw(punch->CreateChild("Mesh"), Look().torus, nullptr, true);
    // Rings resting on a pillar's base or on one another would each darken the same spot; the
    // stack casts once, from the base.
    mesh->mergeShadowWhenStacked = true;
    // Its colour's symbol on the side the camera sees; it casts no shadow of its own.
    engine::Node* mark = punch->CreateChild("Symbol");
    // Only the renderer is put in place; with no mesh and no material it has nothing to show yet.
    Draw(mark, nullptr, nullptr, false);
    auto* ring = root->AddComponent<MovingObject>();
    ring->PunchTransform = punch;
    ring->TargetMeshRenderer = mesh;
    ring->Symbol = mark->AddComponent<RingSymbol>();
    return root;
}

engine::Node* BuildMergePlatform(engine::Node* parent) {
    engine::Node* root = engine::CreateTemplateRoot(kMergePlatformTemplate, parent);
    if (!root) return nullptr;
    // No pool element is added here, as the pool table does not refer to this template.
    engine::Node* punch = root->CreateChild("Punch");
    engine::MeshRenderer* top =
        Draw(punch->CreateChild("Mesh"), Look().platform, Look().platformTop, false);
    // The platform casts no shadow itself but shows those that fall on it.
    top->receiveShadows = true;
    // Its top stands a ring's half-thickness below the platform point, where rings land.
    top->node()->SetLocalPosition({0, -0.14f, 0});
    root->AddComponent<MergePlatform>()->SetPunchTransform(punch);
    return root;
}

engine::Node* BuildMergeExplosion(engine::Node* parent) {
    engine::Node* root = engine::CreateTemplateRoot(kMergeExplosionTemplate, parent);
    if (!root) return nullptr;
    MakePooled(root);
    // The particles sit on a child of their own, which leaves the root to the pool element and the
    // effect component.
    auto* sparks = root->CreateChild("Burst")->AddComponent<engine::ParticleSystem>();
    sparks->SetExplosion(engine::Color::White());
    root->AddComponent<MergeExplosionEffect>();
    return root;
}

}  // namespace

// Each name is tested on its own, so a template registered earlier under one of them is kept and
// the others are still added.
void RegisterPuzzleTemplates() {
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Shared();
    if (!templates.Has(kPillarTemplate)) templates.Register(kPillarTemplate, BuildPillar);
    if (!templates.Has(kRingTemplate)) templates.Register(kRingTemplate, BuildRing);
    if (!templates.Has(kMergePlatformTemplate))
        templates.Register(kMergePlatformTemplate, BuildMergePlatform);
    if (!templates.Has(kMergeExplosionTemplate))
        templates.Register(kMergeExplosionTemplate, BuildMergeExplosion);
    // Has no guard here, so it runs on each call and must itself accept being repeated.
    RegisterTutorialTemplates();
}

void RegisterGameTemplates() {
    RegisterPuzzleTemplates();
    RegisterUiTemplates();
    RegisterCurrencyDropTemplates();
}
