#include "game/content/Templates.h"

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/MergeExplosionEffect.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"
#include "game/services/PoolElement.h"

namespace {

// Under `parent`, or as a root of the active scene.
engine::Node* NewRoot(const char* name, engine::Node* parent) {
    if (parent) return parent->CreateChild(name);
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) {
        engine::Log::Error(std::string("No scene to build the template ") + name + " in");
        return nullptr;
    }
    return scene->CreateNode(name);
}

// Pooled templates carry the element that brings them back to the pool.
void MakePooled(engine::Node* root) { root->AddComponent<Zavo::Managers::Pool::PoolElement>(); }

engine::Node* BuildPillar(engine::Node* parent) {
    engine::Node* root = NewRoot(kPillarTemplate, parent);
    if (!root) return nullptr;
    MakePooled(root);
    root->SetTag("BaseObject");
    root->SetLayer(PuzzleLayers::kBoard);
    auto* collider = root->AddComponent<engine::CapsuleCollider>();
    collider->radius = PillarShape::kColliderRadius;
    collider->center = {0, PillarShape::kColliderCenterY, 0};
    collider->direction = engine::CapsuleCollider::Axis::Y;

    root->CreateChild("Base")->CreateChild("Mesh");
    engine::Node* body = root->CreateChild("Body");
    std::vector<engine::Node*> segments;
    for (int i = 0; i < PillarShape::kSegments; ++i) {
        engine::Node* segment = body->CreateChild("Segment" + std::to_string(i));
        segment->CreateChild("Mesh");
        segments.push_back(segment);
    }
    engine::Node* cap = body->CreateChild("Cap");
    cap->CreateChild("Mesh");
    auto* pillar = root->AddComponent<BaseObject>();
    pillar->SetAuthored(std::move(segments), cap, PillarShape::kSegmentStart,
                        PillarShape::kSegmentStep, PillarShape::kSlotStart, PillarShape::kSlotStep);
    pillar->SetBaseObjectPillorLimit(PillarShape::kSegments);
    return root;
}

engine::Node* BuildRing(engine::Node* parent) {
    engine::Node* root = NewRoot(kRingTemplate, parent);
    if (!root) return nullptr;
    MakePooled(root);
    engine::Node* punch = root->CreateChild("Punch");
    engine::Node* mesh = punch->CreateChild("Mesh");
    auto* ring = root->AddComponent<MovingObject>();
    ring->PunchTransform = punch;
    ring->TargetMeshRenderer = mesh;
    return root;
}

engine::Node* BuildMergePlatform(engine::Node* parent) {
    engine::Node* root = NewRoot(kMergePlatformTemplate, parent);
    if (!root) return nullptr;
    engine::Node* punch = root->CreateChild("Punch");
    punch->CreateChild("Mesh")->SetLocalScale({0.7f, 0.08f, 0.7f});
    root->AddComponent<MergePlatform>()->SetPunchTransform(punch);
    return root;
}

engine::Node* BuildMergeExplosion(engine::Node* parent) {
    engine::Node* root = NewRoot(kMergeExplosionTemplate, parent);
    if (!root) return nullptr;
    MakePooled(root);
    root->CreateChild("Burst");
    root->AddComponent<MergeExplosionEffect>();
    return root;
}

}  // namespace

void RegisterPuzzleTemplates() {
    engine::TemplateRegistry& templates = engine::TemplateRegistry::Shared();
    if (!templates.Has(kPillarTemplate)) templates.Register(kPillarTemplate, BuildPillar);
    if (!templates.Has(kRingTemplate)) templates.Register(kRingTemplate, BuildRing);
    if (!templates.Has(kMergePlatformTemplate))
        templates.Register(kMergePlatformTemplate, BuildMergePlatform);
    if (!templates.Has(kMergeExplosionTemplate))
        templates.Register(kMergeExplosionTemplate, BuildMergeExplosion);
}
