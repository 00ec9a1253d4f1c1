#pragma once
// The root of an authoring layout: one parent node per stage holding authoring pillars, which
// hold authoring rings. Converts between the layout and a LevelData in both directions.
//
//   creator->TargetLevelData = &level;
//   creator->StageParents = {stage0, stage1};
//   creator->GetObject();    // the level's pillars and rings, built under the stage parents
//   creator->SetData();      // the layout written back into level.LevelStartInfos
//   creator->ClearObject();  // every stage parent emptied at once
//
// Positions are stored as the pillars' world positions.

#include <memory>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "game/gameplay/LevelData.h"

class LevelCreator : public engine::Component {
public:
    LevelData* TargetLevelData = nullptr;
    std::vector<engine::Node*> StageParents;
    engine::TemplateReference BaseObjectTemplate;    // builds a LevelCreatorBaseObject
    engine::TemplateReference MovingObjectTemplate;  // builds a LevelCreatorMovingObject
    // Indexed by ObjectType's number; entry 0 belongs to None.
    std::vector<std::shared_ptr<engine::Material>> Materials;

    // Destroys every child of every stage parent at once.
    void ClearObject();
    // Builds the target level's pillars and rings under the stage parents, without clearing
    // first. False (with a log line) when there is no target, a stage has no parent or a
    // template does not build; the stages that have a parent are still built.
    bool GetObject();
    // Replaces the target's stages by those of the stage parents that hold anything, in order;
    // InfoText, SpecialTemplate and Environments keep their values. False without a target.
    bool SetData();

private:
    LevelStartInfo GetLevelStartInfo(const engine::Node* stageParent) const;
};
