#include "game/gameplay/authoring/AuthoringLayout.h"

#include <string>

#include "game/gameplay/authoring/AuthoringTemplates.h"

AuthoringLayout::AuthoringLayout(size_t stageCount)
    : scene_(std::make_unique<engine::Scene>("AuthoringScene", "Tools/AuthoringScene", -1)) {
    RegisterAuthoringTemplates();
    scene_->Activate();
    engine::Node* root = scene_->CreateNode("LevelCreator");
    creator_ = root->AddComponent<LevelCreator>();
    creator_->BaseObjectTemplate = {kAuthoringPillarTemplate};
    creator_->MovingObjectTemplate = {kAuthoringRingTemplate};
    creator_->Materials = AuthoringMaterials();
    for (size_t i = 0; i < stageCount; ++i) AddStage();
}

AuthoringLayout::~AuthoringLayout() {
    scene_->DestroyAll();
}

engine::Node* AuthoringLayout::AddStage() {
    engine::Node* stage =
        creator_->node()->CreateChild("Stage" + std::to_string(creator_->StageParents.size() + 1));
    creator_->StageParents.push_back(stage);
    return stage;
}
