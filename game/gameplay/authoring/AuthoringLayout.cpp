/*
 * Sets up the scene and nodes that a LevelCreator works on. MakeLevelCreator and AddStageParent
 * need only a node or a creator, so they also serve a layout built in some other scene;
 * AuthoringLayout wraps them with a scene it owns.
 */
#include "game/gameplay/authoring/AuthoringLayout.h"

#include <string>

#include "game/gameplay/authoring/AuthoringTemplates.h"

LevelCreator* MakeLevelCreator(engine::Node* root) {
    RegisterAuthoringTemplates();
    auto* creator = root->AddComponent<LevelCreator>();
    creator->BaseObjectTemplate = {kAuthoringPillarTemplate};
    creator->MovingObjectTemplate = {kAuthoringRingTemplate};
    creator->Materials = AuthoringMaterials();
    return creator;
}

engine::Node* AddStageParent(LevelCreator& creator) {
    // Numbered from the current count: with two parents listed, the new one is Stage3.
    engine::Node* stage =
        creator.node()->CreateChild("Stage" + std::to_string(creator.StageParents.size() + 1));
    creator.StageParents.push_back(stage);
    return stage;
}

AuthoringLayout::AuthoringLayout(size_t stageCount)
    : scene_(std::make_unique<engine::Scene>("AuthoringLayoutScene", "Tools/AuthoringLayoutScene",
                                             -1)) {
    scene_->Activate();
    creator_ = MakeLevelCreator(scene_->CreateNode("LevelCreator"));
    for (size_t i = 0; i < stageCount; ++i) AddStage();
}

AuthoringLayout::~AuthoringLayout() {
    // Destroys the nodes, and creator_ with them, before the scene itself is released.
    scene_->DestroyAll();
}

engine::Node* AuthoringLayout::AddStage() {
    return AddStageParent(*creator_);
}
