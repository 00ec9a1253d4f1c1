#pragma once
// An authoring layout in a scene of its own: a LevelCreator root with one stage parent per stage,
// all at the origin, the authoring templates and colour materials wired in.
//
//   AuthoringLayout layout(level.LevelStartInfos.size());
//   layout.creator().TargetLevelData = &level;
//   layout.creator().GetObject();

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/gameplay/authoring/LevelCreator.h"

// Makes `root` the LevelCreator of a layout: the authoring templates and colour materials wired in,
// no stage parents yet. The interactive editor builds its layout in its own scene with it.
LevelCreator* MakeLevelCreator(engine::Node* root);
// A new, empty stage parent at the origin under the creator's node, appended to StageParents.
engine::Node* AddStageParent(LevelCreator& creator);

class AuthoringLayout {
public:
    explicit AuthoringLayout(size_t stageCount);
    ~AuthoringLayout();
    AuthoringLayout(const AuthoringLayout&) = delete;
    AuthoringLayout& operator=(const AuthoringLayout&) = delete;

    LevelCreator& creator() { return *creator_; }
    engine::Scene& scene() { return *scene_; }
    // A new, empty stage parent at the origin, appended to the creator's StageParents.
    engine::Node* AddStage();

private:
    std::unique_ptr<engine::Scene> scene_;
    LevelCreator* creator_ = nullptr;
};
