/*
 * Builds a playable level as a tree of nodes and wires its parts together by pointer. Both entry
 * points end in BuildLevel, which takes two inputs: the levels the camera must frame and the one
 * level being played. The stage count comes from both and decides how many stage parents there are
 * and how wide the ground is. The merge area's depth is shared by the platforms, the drop preview
 * and the camera framing, so it has to come from the same constant everywhere.
 */
#include "game/content/LevelScene.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Background.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "game/content/LevelSceneCamera.h"
#include "game/content/LevelSceneDropPreview.h"
#include "game/content/Templates.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameBaseObjectManager.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/GameWinLoseListener.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/LevelInitializableCheck.h"
#include "game/gameplay/MergeAreaManager.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/MovingObjectAutoMoveSystem.h"
#include "game/gameplay/SelectObjectAndMovingSystem.h"
#include "game/gameplay/StageFiller.h"
#include "game/gameplay/tutorial/InfoText.h"
#include "game/levels/LevelTemplate.h"
#include "game/visuals/LevelColorTheme.h"
#include "game/visuals/Palette.h"
#include "game/visuals/PieceLooks.h"

namespace {

using namespace LevelSceneLayout;

// Skips null entries, since StageParentsNeeded reads every level it is given without a check. With
// no DataManager the list is empty, and the scene then gets the minimum row of stages and a camera
// framed on the merge platforms alone.
std::vector<const LevelData*> LevelsHeld() {
    std::vector<const LevelData*> levels;
    if (DataManager* data = GameplayServices::Data())
        for (const LevelData* level : data->LevelDatas)
            if (level) levels.push_back(level);
    return levels;
}

// Takes the longest of the two lists over all levels, never below the minimum: a level with 5
// start infos and 6 environments needs 6 parents, while one with 2 and 3 still gets 4.
int StageParentsNeeded(const std::vector<const LevelData*>& levels) {
    int stages = kMinStageParents;
    for (const LevelData* level : levels)
        stages = std::max({stages, static_cast<int>(level->LevelStartInfos.size()),
                           static_cast<int>(level->Environments.size())});
    return stages;
}

MergeAreaManager* BuildMergeArea(engine::Node* parent) {
    engine::Node* areaNode = parent->CreateChild("MergeArea");
    areaNode->SetPosition({0, 0, kMergeAreaZ});
    auto* area = areaNode->AddComponent<MergeAreaManager>();
    area->mergeDistance = kMergeDistance;
    area->MergePlatformObjectPositionY = kMergePlatformY;

    std::vector<MergePlatform*> platforms;
    for (int k = 0; k < kMergePlatforms; ++k) {
        engine::Node* platformNode =
            engine::TemplateRegistry::Shared().Instantiate(kMergePlatformTemplate, areaNode);
        // A platform that cannot be made is left out and the rest are kept. Later ones then sit
        // one index lower in the list than the number in their name.
        if (!platformNode) continue;
        platformNode->SetName("MergePlatform" + std::to_string(k));
        platforms.push_back(platformNode->GetComponent<MergePlatform>());
    }
    area->SetPlatforms(std::move(platforms));
    // Called once the spacing, the height and the list have all been handed over; keep that order.
    area->SetPlatformPositions();

    // A flat rounded tray under the row, so the platforms read as slots of one rack.
    engine::Node* tray = areaNode->CreateChild("Tray");
    tray->SetLocalPosition({0, -0.02f, 0});
    tray->SetLocalEulerAngles({0, 0, 90});  // the capsule's long axis along the row
    tray->SetLocalScale({0.08f, 1, 1});     // flattened: its height, after the turn
    auto* trayLook = tray->AddComponent<engine::MeshRenderer>();
    // The same for every level: made once, so a level start neither builds nor uploads it again.
    static const std::shared_ptr<engine::Mesh> trayMesh = engine::Shapes::Capsule(
        PlatformShape::kRadius + 0.12f,
        kMergeDistance * (kMergePlatforms - 1) + 2 * (PlatformShape::kRadius + 0.12f));
    trayLook->mesh = trayMesh;
    trayLook->material = engine::Material::Lit(Palette::kPlatformRim);

    engine::Node* colliderNode = areaNode->CreateChild("MergeAreaCollider");
    colliderNode->SetTag("MergeArea");
    colliderNode->SetLayer(PuzzleLayers::kBoard);
    auto* box = colliderNode->AddComponent<engine::BoxCollider>();
    // The width is 0.74 * 7 + 0.4 = 5.58. The outer platform centres are 0.74 * 6 = 4.44 apart, so
    // the box reaches 0.57 past each of them. The centre below is half the height, which puts the
    // underside at the area's own level.
    box->size = {kMergeDistance * kMergePlatforms + 0.4f, 0.6f, 1.2f};
    box->center = {0, 0.3f, 0};
    return area;
}

void BuildLevel(engine::Scene& scene, const std::string& name,
                const std::vector<const LevelData*>& framed, const LevelData* played);

}  // namespace

void BuildLevelScene(engine::Scene& scene) {
    DataManager* data = GameplayServices::Data();
    // May be null when there is no DataManager; BuildLevel accepts that and counts stages from the
    // framed levels alone.
    const LevelData* picked = data ? data->GetLevelData() : nullptr;
    BuildLevel(scene, "Level", LevelsHeld(), picked);
}

void BuildLevelSceneFor(engine::Scene& scene, const std::string& name, const LevelData& level) {
    // Set before the build, so that whatever asks for the current level during it already gets
    // this one. The scene is built even without a DataManager.
    if (DataManager* data = GameplayServices::Data()) data->SetSceneLevel(&level);
    BuildLevel(scene, name, {&level}, &level);
}

namespace {

void BuildLevel(engine::Scene& scene, const std::string& name,
                const std::vector<const LevelData*>& framed, const LevelData* played) {
    RegisterPuzzleTemplates();
    std::vector<const LevelData*> levels = framed;
    // The played level joins only this local copy, which is used to count stages; the camera is
    // still framed from `framed`. A level present in both is harmless, because the count is a
    // maximum.
    if (played) levels.push_back(played);
    const int stages = StageParentsNeeded(levels);

    engine::Node* level = scene.CreateNode(name);
    level->AddComponent<LevelInitializableCheck>();
    level->AddComponent<Zavo::Managers::Scene::LevelTemplate>();
    // The registry first: everything after it reads it during its own Initialize.
    level->CreateChild("GameClassesReferences")->AddComponent<GameClassesReferences>();
    level->CreateChild("InfoText")->AddComponent<InfoText>()->InfoTextMesh =
        InfoText::FindHudLabel();

    engine::Node* fillerNode = level->CreateChild("StageFiller");
    auto* filler = fillerNode->AddComponent<StageFiller>();
    engine::Node* row = fillerNode->CreateChild("StageRow");
    std::vector<engine::Node*> parents;
    std::vector<float> targets;
    for (int k = 0; k < stages; ++k) {
        engine::Node* parent = row->CreateChild("Stage" + std::to_string(k));
        parent->SetLocalPosition({kStageSpacing * k, 0, 0});
        parents.push_back(parent);
        // The target is the parent's offset with its sign turned: stage 2 stands at x = 40, so
        // moving the row to -40 brings it to the middle. Parents and targets pair up by index, so
        // both must be filled in the same loop.
        targets.push_back(-kStageSpacing * k);
    }
    filler->SetAuthored(std::move(parents), row, std::move(targets), nullptr);

    level->CreateChild("GameBaseObjectManager")->AddComponent<GameBaseObjectManager>();
    level->CreateChild("MovingObjectAutoMoveSystem")->AddComponent<MovingObjectAutoMoveSystem>();
    BuildMergeArea(level);

    engine::Node* controlNode = level->CreateChild("SelectObjectAndMovingSystem");
    auto* control = controlNode->AddComponent<SelectObjectAndMovingSystem>();
    // These masks name the layers that the merge area's collider and the Ground node are put on in
    // this file; a layer changed there has to change here as well.
    control->BaseObjectLayer = engine::LayerMask::Of(PuzzleLayers::kBoard);
    control->GroundLayerMask = engine::LayerMask::Of(PuzzleLayers::kGround);

    level->CreateChild("GameWinLoseListener")->AddComponent<GameWinLoseListener>();

    // Under every stage as the row slides past, and under the merge area.
    engine::Node* ground = scene.CreateNode("Ground");
    ground->SetLayer(PuzzleLayers::kGround);
    // Covers the row's whole slide with 40 to spare. With 4 stages it is 20 * 4 + 40 = 120, so the
    // ground runs from x = -120 to 120, while the stage centres stay between -60 and 60.
    const float reach = kStageSpacing * static_cast<float>(stages) + 40;
    auto* groundBox = ground->AddComponent<engine::BoxCollider>();
    groundBox->size = {2 * reach, 0.1f, 60};
    // Lowered by half its thickness of 0.1, so the top surface lies exactly at y = 0.
    groundBox->center = {0, -0.05f, 0};
    // Not drawn: the board stands on the backdrop's gradient, the ground only catches shadows.
    auto* groundLook = ground->CreateChild("Mesh")->AddComponent<engine::MeshRenderer>();
    groundLook->mesh = engine::Shapes::Plane(2 * reach, 60);
    groundLook->receiveShadows = true;

    engine::Node* marker = scene.CreateNode("DropPreview");
    // Starts closed. The marker's own scale opens and closes it, while DropPreviewLook scales only
    // the child mesh, so the two do not overwrite each other.
    marker->SetLocalScale({0, 0, 0});
    auto* ghost = marker->CreateChild("Mesh")->AddComponent<engine::MeshRenderer>();
    ghost->mesh = PieceLooks::Shared().torus;  // the rings' own mesh
    ghost->material = engine::Material::Transparent(Palette::kGhost);
    control->SetMovingObjectVisual(marker);
    // Must get the same depth as the merge area node, because the look tells a platform from the
    // board by comparing z with it.
    marker->AddComponent<DropPreviewLook>()->Bind(control, ghost, kMergeAreaZ);

    engine::Node* cameraNode = scene.CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    camera->fieldOfView = 36;  // a long lens keeps the pillars upright at the screen's edges
    auto* framing = cameraNode->AddComponent<BoardFraming>();
    framing->columns = BoardFraming::ColumnsOf(framed);  // fitted when the scene goes live
    auto* background = cameraNode->AddComponent<engine::Background>();
    background->material =
        engine::Material::Gradient(Palette::kBackgroundTop, Palette::kBackgroundBottom);
    AddLevelColorTheme(*cameraNode, background->material);  // drifts through the palette
}

}  // namespace
