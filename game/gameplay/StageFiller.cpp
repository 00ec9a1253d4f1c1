/*
 * Builds all stages of the loaded level up front and afterwards only moves them. SetAuthored has
 * to run before Initialize, which takes the level from GameClassesReferences, fills one stage
 * parent per stage with pooled pillars and rings, adds the special template and hangs the
 * decorations on the same parents. From then on each GetNewStage event raises the stage counter
 * and slides the row node, carrying everything parented below it. The parents and the target
 * positions are both indexed by stage number, so their order must match the level's stages.
 */
#include "game/gameplay/StageFiller.h"

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/GameBaseObjectManager.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/MovingObject.h"

using Zavo::Managers::Events::EventAction;

// Only stores the values; Initialize compares the list lengths with the level, and the nodes are
// used without being owned here.
void StageFiller::SetAuthored(std::vector<engine::Node*> parents, engine::Node* row,
                              std::vector<float> targets, engine::Node* close) {
    stageObjectParents = std::move(parents);
    stageObjectParent = row;
    stageObjectTargetPositions = std::move(targets);
    closeObject = close;
}

void StageFiller::Initialize() {
    if (closeObject) closeObject->SetActive(false);
    // Bound before the level is looked up, so the event is answered even when the method returns
    // early below.
    GameplayServices::Register(EventTypes::GetNewStage,
                               EventAction::Bind<&StageFiller::GetNewStage>(this), true);

    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    const LevelData* level = refs ? refs->LevelData : nullptr;
    if (!level) {
        engine::Log::Error("StageFiller: no level to build");
        return;
    }
    const size_t stages = level->LevelStartInfos.size();
    if (stages > stageObjectParents.size() || stages > stageObjectTargetPositions.size()) {
        // The level scene makes room for every stage of the loaded levels; this is a scene fault.
        engine::Log::Error("StageFiller: the level has " + std::to_string(stages) +
                           " stages but the scene has room for " +
                           std::to_string(stageObjectParents.size()) +
                           "; extra stages are left out");
    }
    // The parents bound this loop: with four stages and three parents, stages 0 to 2 are built.
    for (size_t i = 0; i < stages && i < stageObjectParents.size(); ++i)
        SpawnLevelStartInfo(level->LevelStartInfos[i], stageObjectParents[i], static_cast<int>(i));

    if (!level->SpecialTemplate.Empty()) {
        if (engine::Node* special =
                engine::TemplateRegistry::Shared().Instantiate(level->SpecialTemplate, node())) {
            // Placed as a root first: at the origin, unrotated, at its own scale; then it joins
            // the builder keeping that world placement, however the builder is turned or scaled.
            special->SetParent(nullptr, false);
            special->SetPosition({0, 0, 0});
            special->SetRotation(engine::Quat::Identity());
            special->SetParent(node(), true);
        }
    }
    GetEnvironmentObject();
}

void StageFiller::SpawnLevelStartInfo(const LevelStartInfo& levelStartInfo,
                                      engine::Node* parentTransform, int stageIndex) {
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    GameBaseObjectManager* registry = refs ? refs->GameBaseObjectManager : nullptr;
    // Runs once per stage, in stage order and even for a stage without spawns, ahead of any
    // AddBaseObject with this stageIndex. Without a registry the pieces are still built, just not
    // registered.
    if (registry) registry->CreateBaseObjectList();

    // Spawn positions are relative to the stage along x only: a parent at x 20 and a spawn at x
    // -1.5 put the pillar at 19.5, while y and z are taken as they stand.
    const float parentX = parentTransform->position().x;
    for (const SpawnInfo& spawn : levelStartInfo.SpawnInfos) {
        engine::Node* pillarNode = GameplayServices::TakeFromPool(GameplayServices::Pooled::Pillar);
        BaseObject* pillar = pillarNode ? pillarNode->GetComponent<BaseObject>() : nullptr;
        // An empty pool ends this stage only; the loop in Initialize goes on to the next one.
        if (!pillar) {
            engine::Log::Error("StageFiller: the pool gave no pillar");
            return;
        }
        pillar->SetBaseObject(
            {spawn.SpawnPosition.x + parentX, spawn.SpawnPosition.y, spawn.SpawnPosition.z},
            spawn.PillorLimit);
        // Parented after being placed, with the world position kept, so the parent's offset is not
        // added a second time.
        pillarNode->SetParent(parentTransform, true);

        for (ObjectType colour : spawn.ObjectTypes) {
            engine::Node* ringNode = GameplayServices::TakeFromPool(GameplayServices::Pooled::Ring);
            MovingObject* ring = ringNode ? ringNode->GetComponent<MovingObject>() : nullptr;
            if (!ring) {
                engine::Log::Error("StageFiller: the pool gave no ring");
                return;
            }
            // The ring is told its colour and pillar first, then MovingObjectAdd yields the
            // position it is put at. Rings are added in the order of ObjectTypes, and they become
            // children of the stage parent, not of the pillar.
            ring->SetObject(colour, pillar);
            ring->TeleportBaseObjectPosition(pillar->MovingObjectAdd(ring));
            ringNode->SetParent(parentTransform, true);
        }
        // Comes after the ring loop, so the pillar already holds its rings when it is registered.
        if (registry) registry->AddBaseObject(pillar, stageIndex);
    }
}

void StageFiller::GetEnvironmentObject() {
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    const LevelData* level = refs ? refs->LevelData : nullptr;
    if (!level) return;
    for (size_t i = 0; i < level->Environments.size(); ++i) {
        // Entry i belongs to stage i. Once one index has no parent, no later one can have one, so
        // the loop stops here.
        if (i >= stageObjectParents.size()) {
            engine::Log::Error("StageFiller: no stage parent for decoration " + std::to_string(i));
            return;
        }
        if (engine::Node* decoration = engine::TemplateRegistry::Shared().Instantiate(
                level->Environments[i], stageObjectParents[i])) {
            decoration->SetParent(stageObjectParents[i], true);
            // Zero in local space puts the decoration exactly on its stage parent, wherever that
            // stands in the row.
            decoration->SetLocalPosition({0, 0, 0});
        }
    }
}

void StageFiller::GetNewStage(Zavo::Managers::Events::EventArgs*) {
    // Stage 0 is in view from the start, so the first event leads to index 1. With targets {0,
    // -20, -40, -60} three events bring the row to -60; a fourth is logged and leaves the row
    // where it is, though the counter has risen to 4.
    ++stageCounter;
    if (stageCounter >= static_cast<int>(stageObjectTargetPositions.size())) {
        engine::Log::Error("StageFiller: no row position for stage " +
                           std::to_string(stageCounter));
        return;
    }
    engine::Tween::Move(stageObjectParent, {stageObjectTargetPositions[stageCounter], 0, 0}, 1.0f)
        .SetEase(engine::Ease::OutSine);
}
