#pragma once
// The stage builder: turns the level's stages into pooled pillars and rings, each stage under its
// own parent in a row, and slides the row to the next stage on GetNewStage.
//
//   filler->SetAuthored(parents, row, {0, -20, -40, -60}, closeNode);
//   filler->Initialize();   // through the level initialiser, after the registry

#include <vector>

#include "engine/core/Component.h"
#include "game/events/EventArgs.h"
#include "game/gameplay/IInitializable.h"

struct LevelStartInfo;

class StageFiller : public engine::Component, public IInitializable {
public:
    // Scene set-up: one parent per stage, the row node they sit under, the row's world x for each
    // stage in view, and a node hidden when building starts (may be null).
    void SetAuthored(std::vector<engine::Node*> stageObjectParents, engine::Node* stageObjectParent,
                     std::vector<float> stageObjectTargetPositions, engine::Node* closeObject);

    void Initialize() override;

    int stageCount() const { return stageCounter; }
    const std::vector<engine::Node*>& stageParents() const { return stageObjectParents; }
    engine::Node* row() const { return stageObjectParent; }
    const std::vector<float>& targetPositions() const { return stageObjectTargetPositions; }

private:
    void GetNewStage(Zavo::Managers::Events::EventArgs* args);
    void SpawnLevelStartInfo(const LevelStartInfo& levelStartInfo, engine::Node* parentTransform,
                             int stageIndex);
    void GetEnvironmentObject();

    std::vector<engine::Node*> stageObjectParents;
    engine::Node* stageObjectParent = nullptr;
    std::vector<float> stageObjectTargetPositions;
    engine::Node* closeObject = nullptr;
    int stageCounter = 0;
};
