/*
 * Converts between level data and a tree of nodes: stage parents hold pillars, and pillars hold
 * rings. GetObject builds the tree through the template registry and
 * LevelCreatorBaseObject::AddMovingObject; SetData walks it again and replaces the target's
 * stages. Both need TargetLevelData to be set. Since GetObject adds to what is already there,
 * ClearObject has to come first when a layout is rebuilt.
 */
#include "game/gameplay/authoring/LevelCreator.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/gameplay/authoring/LevelCreatorBaseObject.h"
#include "game/gameplay/authoring/LevelCreatorMovingObject.h"

void LevelCreator::ClearObject() {
    for (engine::Node* parent : StageParents) {
        if (!parent) continue;
        // The count is read afresh on each pass, so the loop depends on DestroyImmediate detaching
        // the child at once; a delayed destroy would never let it end.
        while (parent->childCount() > 0)
            engine::Engine::DestroyImmediate(parent->child(parent->childCount() - 1));
    }
}

bool LevelCreator::GetObject() {
    if (!TargetLevelData) {
        engine::Log::Error("LevelCreator '" + node()->name() + "': no TargetLevelData to read");
        return false;
    }
    bool ok = true;
    const auto& stages = TargetLevelData->LevelStartInfos;
    for (size_t i = 0; i < stages.size(); ++i) {
        engine::Node* parent = i < StageParents.size() ? StageParents[i] : nullptr;
        // A missing parent costs only its own stage, though the result is still false; a template
        // that fails to build ends the whole run, as it would fail for the other spawns too.
        if (!parent) {
            engine::Log::Error("LevelCreator '" + node()->name() + "': stage " +
                               std::to_string(i + 1) + " has no stage parent; not built");
            ok = false;
            continue;
        }
        for (const SpawnInfo& spawn : stages[i].SpawnInfos) {
            engine::Node* pillarNode =
                engine::TemplateRegistry::Shared().Instantiate(BaseObjectTemplate, parent);
            auto* pillar =
                pillarNode ? pillarNode->GetComponent<LevelCreatorBaseObject>() : nullptr;
            if (!pillar) {
                // Removes the unusable node, which would otherwise count as a child and make
                // SetData treat the stage as filled.
                if (pillarNode) engine::Engine::DestroyImmediate(pillarNode);
                engine::Log::Error("LevelCreator '" + node()->name() + "': pillar template '" +
                                   BaseObjectTemplate.name +
                                   "' does not build a LevelCreatorBaseObject");
                return false;
            }
            pillarNode->SetParent(parent, /*worldPositionStays=*/true);
            // Set in world space after parenting, which matches the world position
            // GetLevelStartInfo reads back.
            pillarNode->SetPosition(spawn.SpawnPosition);
            // Kept apart from the drawn height: AddMovingObject changes only the latter, so a
            // limit of 6 with two rings is still written back as 6.
            pillar->PillarLimit = spawn.PillorLimit;
            for (ObjectType colour : spawn.ObjectTypes)
                if (!pillar->AddMovingObject(colour)) return false;
        }
    }
    return ok;
}

bool LevelCreator::SetData() {
    if (!TargetLevelData) {
        engine::Log::Error("LevelCreator '" + node()->name() + "': no TargetLevelData to write");
        return false;
    }
    // An empty parent between filled ones is skipped rather than cutting off the stages after
    // it: a designer who clears a middle stage still has the later ones written.
    std::vector<LevelStartInfo> stages;
    // Stage numbers close up over skipped parents: with the first and third filled and the second
    // empty, StageParents[2] becomes LevelStartInfos[1].
    for (const engine::Node* parent : StageParents)
        if (parent && parent->childCount() > 0) stages.push_back(GetLevelStartInfo(parent));
    TargetLevelData->LevelStartInfos = std::move(stages);
    return true;
}

LevelStartInfo LevelCreator::GetLevelStartInfo(const engine::Node* stageParent) const {
    std::vector<LevelCreatorBaseObject*> pillars;
    stageParent->GetComponentsInChildren<LevelCreatorBaseObject>(pillars);
    LevelStartInfo stage;
    stage.SpawnInfos.reserve(pillars.size());
    for (const LevelCreatorBaseObject* pillar : pillars) {
        // A disabled pillar is left out of the level together with its rings.
        if (!pillar->enabled()) continue;
        SpawnInfo& spawn = stage.SpawnInfos.emplace_back();
        spawn.SpawnPosition = pillar->node()->position();
        // With PillarLimit at -1 this is the number of rings, so a pillar with four rings is
        // written with limit 4.
        spawn.PillorLimit = pillar->WrittenLimit();
        // Bottom ring first, the order in which GetObject stacks them again; a reference that
        // yields null adds no colour.
        for (const auto& ring : pillar->LevelCreatorMovingObjects)
            if (const LevelCreatorMovingObject* r = ring.Get())
                spawn.ObjectTypes.push_back(r->ObjectType);
    }
    return stage;
}
