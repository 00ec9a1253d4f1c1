// The level scene as built for a level: what it holds and that the camera frames it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "PuzzleTestSupport.h"
#include "engine/assets/AssetPaths.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/content/LevelScene.h"
#include "game/content/Templates.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/MergeAreaManager.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/StageFiller.h"

namespace puzzle_test {
namespace {

// Two stages, wide rows, tall pillars: the extremes the camera must show.
constexpr const char* kTwoStages = R"({"LevelStartInfos": [
  {"SpawnInfos": [
    {"SpawnPosition": [-2.5, 0, 1.5], "PillorLimit": 6, "ObjectTypes": ["RedObject", "BlueObject", "RedObject"]},
    {"SpawnPosition": [0, 0, 1.5], "PillorLimit": 3, "ObjectTypes": ["BlueObject", "RedObject"]},
    {"SpawnPosition": [2.5, 0, 1.5], "PillorLimit": 4, "ObjectTypes": ["BlueObject"]},
    {"SpawnPosition": [-2.5, 0, -0.5], "PillorLimit": 5, "ObjectTypes": []},
    {"SpawnPosition": [2.5, 0, -0.5], "PillorLimit": 3, "ObjectTypes": []}]},
  {"SpawnInfos": [
    {"SpawnPosition": [-1.5, 0, 2], "PillorLimit": 3, "ObjectTypes": ["GreenObject", "GreenObject", "GreenObject"]}]}]})";

class LevelSceneTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Boot({kTwoStages});
        LoadLevel();
    }
};

TEST_F(LevelSceneTest, HoldsEveryPartOfALevel) {
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    ASSERT_NE(refs, nullptr);
    EXPECT_NE(refs->GameBaseObjectManager, nullptr);
    EXPECT_NE(refs->MovingObjectAutoMoveSystem, nullptr);
    ASSERT_NE(refs->MergeAreaManager, nullptr);
    EXPECT_EQ(refs->LevelData, &assets->levels[0]);
    EXPECT_EQ(refs->GameData, &assets->gameData);

    auto* filler = engine::SceneManager::FindComponent<StageFiller>();
    ASSERT_NE(filler, nullptr);
    EXPECT_GE(filler->stageParents().size(), 4u);
    EXPECT_EQ(filler->targetPositions().size(), filler->stageParents().size());
    EXPECT_EQ(refs->MergeAreaManager->platformCount(), 7);
    ASSERT_TRUE(BoardQuery::MergeAreaColliderCenter());

    EXPECT_EQ(BoardQuery::StageCount(), 2);
    EXPECT_EQ(Pillars(), "RBR|BR|B||");
    EXPECT_EQ(
        BoardQuery::StateJson(),
        R"({"stage":0,"pillars":[["RedObject","BlueObject","RedObject"],["BlueObject","RedObject"],)"
        R"(["BlueObject"],[],[]],"merge":[]})");
}

TEST_F(LevelSceneTest, PillarsStandOnTheirStageRowsWithRingsAsSiblings) {
    // Stage 1's parent stands one stage spacing along x; only x is relative.
    BaseObject* p = BoardQuery::Pillar(1, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->node()->position().x, -1.5f + LevelSceneLayout::kStageSpacing);
    EXPECT_FLOAT_EQ(p->node()->position().z, 2.0f);
    EXPECT_EQ(p->node()->parent()->name(), "Stage1");
    ASSERT_EQ(p->ringCount(), 3);
    for (int k = 0; k < 3; ++k) {
        MovingObject* ring = p->ObjectStacks[static_cast<size_t>(k)].Get();
        EXPECT_EQ(ring->node()->parent(), p->node()->parent());
        EXPECT_EQ(ring->node()->position(), p->SlotPosition(k));
        EXPECT_EQ(ring->BaseObject.Get(), p);
    }
}

TEST_F(LevelSceneTest, GroundLiesUnderEveryPillarAndTheMergeArea) {
    std::vector<engine::Vec3> points;
    for (int s = 0; s < BoardQuery::StageCount(); ++s)
        for (int l = 0; l < BoardQuery::PillarCount(s); ++l)
            points.push_back(BoardQuery::Pillar(s, l)->node()->position());
    for (MergePlatform* platform :
         GameClassesReferences::Instance->MergeAreaManager->MergePlatforms)
        points.push_back(platform->node()->position());
    for (engine::Vec3 p : points) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast({p + engine::Vec3{0, 5, 0}, {0, -1, 0}}, 20,
                                             engine::LayerMask::Of(PuzzleLayers::kGround), hit))
            << p.x << "," << p.z;
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        EXPECT_NE(hit.node->layer(), PuzzleLayers::kBoard);
    }
}

TEST_F(LevelSceneTest, CameraFramesThePillarsAndTheMergeAreaOnAPortraitScreen) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    std::vector<engine::Vec3> points;
    for (int l = 0; l < BoardQuery::PillarCount(0); ++l) {
        BaseObject* p = BoardQuery::Pillar(0, l);
        points.push_back(p->node()->position());
        points.push_back(p->GetPillorLastPosition() + engine::Vec3{0, 0.3f, 0});
    }
    for (MergePlatform* platform :
         GameClassesReferences::Instance->MergeAreaManager->MergePlatforms)
        points.push_back(platform->node()->position());
    for (engine::Vec3 p : points) {
        const engine::Vec3 s = camera->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0);
        EXPECT_GT(s.x, 40);
        EXPECT_LT(s.x, 1080 - 40);
        EXPECT_GT(s.y, 40);
        EXPECT_LT(s.y, 1920 - 40);
    }
    // Every pillar's press point hits that pillar.
    for (int l = 0; l < BoardQuery::PillarCount(0); ++l) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(PillarPoint(0, l)), 1000,
                                             engine::LayerMask::Of(PuzzleLayers::kBoard), hit));
        EXPECT_EQ(hit.node, BoardQuery::Pillar(0, l)->node());
    }
}

// Every stage of every shipped level, once its row has slid into view: each pillar (up to its cap)
// and each platform on screen, and each pillar's press point reaching that pillar.
class ShippedLevelsTest : public PuzzleTest {};

TEST_F(ShippedLevelsTest, EveryStageIsFramedAndEveryPillarPressable) {
    const std::vector<std::string> names =
        GameplayAssets::LevelNamesInOrder(engine::ResourceFolder("levels").AssetNames());
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream file(engine::ResourceFolder("levels").FileOf(name));
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        TearDown();
        SetUp();
        Boot({text});
        LoadLevel();
        auto* filler = engine::SceneManager::FindComponent<StageFiller>();
        engine::Camera* camera = engine::Camera::main();
        for (int stage = 0; stage < BoardQuery::StageCount(); ++stage) {
            filler->row()->SetPosition(
                {filler->targetPositions()[static_cast<size_t>(stage)], 0, 0});
            for (int l = 0; l < BoardQuery::PillarCount(stage); ++l) {
                BaseObject* p = BoardQuery::Pillar(stage, l);
                for (engine::Vec3 point : {p->node()->position(), p->GetPillorLastPosition()}) {
                    const engine::Vec3 s = camera->WorldToScreenPoint(point);
                    EXPECT_TRUE(s.z > 0 && s.x > 60 && s.x < 1020 && s.y > 60 && s.y < 1860)
                        << "stage " << stage << " pillar " << l << " at " << s.x << "," << s.y;
                }
                engine::RaycastHit hit;
                EXPECT_TRUE(
                    engine::Physics::Raycast(camera->ScreenPointToRay(PillarPoint(stage, l)), 1000,
                                             engine::LayerMask::Of(PuzzleLayers::kBoard), hit) &&
                    hit.node == p->node())
                    << "stage " << stage << " pillar " << l;
            }
        }
    }
}

}  // namespace
}  // namespace puzzle_test
