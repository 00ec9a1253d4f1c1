// Stage building extras: the level's special template, per-stage decorations, and the registry's
// start-up effect.
#include <gtest/gtest.h>

#include <functional>

#include "PuzzleTestSupport.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "game/app/MainManager.h"
#include "game/content/LevelScene.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/LevelInitializableCheck.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/StageFiller.h"
#include "game/services/PoolingManager.h"

namespace puzzle_test {
namespace {

// Checks what building a level puts into the scene: pillars and rings under their stage parents,
// optional extra templates, and one effect at start-up. Most tests boot a level from JSON, load it
// and then inspect the node tree. LoadLevelAfter splits the loading so that a test can move or
// scale nodes after the scene exists but before the level is initialised. The test templates go
// into a shared registry that outlives a single test.
class StageBuildingTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        auto& templates = engine::TemplateRegistry::Shared();
        // The registry is shared between tests, so a name is registered only when an earlier test
        // has not done so.
        for (const char* name : {"TestFence", "TestTrees"})
            if (!templates.Has(name))
                templates.Register(name, [name](engine::Node* parent) {
                    // The lambda copies a pointer to a string literal, so it stays valid after
                    // this loop and this fixture are gone.
                    engine::Node* n = parent->CreateChild(name);
                    n->SetLocalPosition({3, 4, 5});  // builders may place it anywhere
                    return n;
                });
    }
    // Loads the level scene, lets `arrange` change it, then initialises the level.
    StageFiller* LoadLevelAfter(const std::function<void(StageFiller*)>& arrange) {
        engine::SceneManager::Register(kLevelSceneName, "Scenes/LevelScene", BuildLevelScene);
        // Additive loading keeps the manager scene, with its pool and level data, alive beside the
        // level scene.
        engine::SceneManager::LoadScene(kLevelSceneName, engine::LoadSceneMode::Additive);
        Frames(1);
        auto* filler = engine::SceneManager::FindComponent<StageFiller>();
        // A fatal assertion cannot be used in a function that returns a value, so null is returned
        // and callers must assert on it.
        EXPECT_NE(filler, nullptr);
        if (!filler) return nullptr;
        // The change has to come before LevelInitialized, so that the build sees the altered
        // transforms.
        arrange(filler);
        engine::SceneManager::FindComponent<LevelInitializableCheck>()->LevelInitialized();
        return filler;
    }
};

TEST_F(StageBuildingTest, SpecialTemplateAndDecorationsArePlaced) {
    Boot({R"({"LevelStartInfos": [
        {"SpawnInfos": [{"SpawnPosition": [0, 0, 1], "PillorLimit": 3, "ObjectTypes": []}]},
        {"SpawnInfos": [{"SpawnPosition": [0, 0, 1], "PillorLimit": 3, "ObjectTypes": []}]}],
      "SpecialTemplate": "TestFence", "Environments": [null, "TestTrees"]})"});
    LoadLevel();
    auto* filler = engine::SceneManager::FindComponent<StageFiller>();
    engine::Node* fence = filler->node()->Find("TestFence");
    ASSERT_NE(fence, nullptr);
    // The template's builder put it at (3, 4, 5), so a zero position proves that placing it
    // overrides the builder.
    EXPECT_EQ(fence->position(), (engine::Vec3{0, 0, 0}));
    engine::Node* trees = filler->stageParents()[1]->Find("TestTrees");
    ASSERT_NE(trees, nullptr);
    EXPECT_EQ(trees->localPosition(), (engine::Vec3{0, 0, 0}));
    // The null first entry of Environments adds nothing to stage 0, while the second entry went to
    // stage 1.
    EXPECT_EQ(filler->stageParents()[0]->childCount(), 1u);  // its pillar only
}

TEST_F(StageBuildingTest, TheSpecialTemplateKeepsItsOwnPlacementUnderATurnedScaledBuilder) {
    engine::TemplateRegistry::Shared().Register("TestGate", [](engine::Node* parent) {
        engine::Node* n = parent->CreateChild("TestGate");
        n->SetLocalPosition({1, 2, 3});
        n->SetLocalEulerAngles({0, 30, 0});
        n->SetLocalScale({0.5f, 0.5f, 0.5f});
        return n;
    });
    Boot({R"({"LevelStartInfos": [{"SpawnInfos": []}], "SpecialTemplate": "TestGate"})"});
    StageFiller* filler = LoadLevelAfter([](StageFiller* f) {
        // A turned and doubled parent would show up in the child's world transform if the template
        // were simply attached.
        f->node()->SetEulerAngles({0, 90, 0});
        f->node()->SetLocalScale({2, 2, 2});
    });
    ASSERT_NE(filler, nullptr);

    engine::Node* gate = filler->node()->Find("TestGate");
    ASSERT_NE(gate, nullptr);
    // Neither the builder's (1, 2, 3) nor the parent's transform may show: the world position is
    // zero, and below forward is plain +z despite the 30 and 90 degree turns.
    EXPECT_LT(engine::Distance(gate->position(), {0, 0, 0}), 1e-5f);
    const engine::Vec3 forward = gate->forward();
    EXPECT_NEAR(forward.x, 0, 1e-5f);
    EXPECT_NEAR(forward.z, 1, 1e-5f);
    // The builder's own scale survives as world scale. Plain parenting under a scale of 2 would
    // give 1 instead of 0.5.
    EXPECT_LT(engine::Distance(gate->lossyScale(), {0.5f, 0.5f, 0.5f}), 1e-5f);
}

TEST_F(StageBuildingTest, OnlyTheStageParentsXPlacesAPillar) {
    Boot({R"({"LevelStartInfos": [{"SpawnInfos": []}, {"SpawnInfos": [
        {"SpawnPosition": [-1.5, 0, 2], "PillorLimit": 3, "ObjectTypes": ["RedObject", "BlueObject"]}]}]})"});
    const auto raiseStage1 = [](StageFiller* f) { f->stageParents()[1]->SetPosition({20, 3, -4}); };
    ASSERT_NE(LoadLevelAfter(raiseStage1), nullptr);
    BaseObject* pillar = BoardQuery::Pillar(1, 0);
    ASSERT_NE(pillar, nullptr);
    // Only x is added: 20 + -1.5 = 18.5. The parent's y of 3 and z of -4 leave the pillar at the
    // level's own 0 and 2.
    EXPECT_LT(engine::Distance(pillar->node()->position(), {18.5f, 0, 2}), 1e-5f);
    // The rings must stand on the moved pillar's slots, so they may not pick up the parent's y or
    // z either.
    for (int k = 0; k < 2; ++k)
        EXPECT_LT(engine::Distance(pillar->ObjectStacks[static_cast<size_t>(k)]->node()->position(),
                                   pillar->SlotPosition(k)),
                  1e-5f)
            << k;
}

TEST_F(StageBuildingTest, ALevelWithoutExtrasBuildsPillarsAndRingsOnly) {
    Boot({R"({"LevelStartInfos": [{"SpawnInfos": [
        {"SpawnPosition": [-1, 0, 1], "PillorLimit": 3, "ObjectTypes": ["RedObject", "RedObject", "RedObject"]},
        {"SpawnPosition": [1, 0, 1], "PillorLimit": 2, "ObjectTypes": []}]}]})"});
    auto* pool = Zavo::Managers::MainManager::Instance()->PoolingManager();
    // Counted before loading, because the start-up effect is taken from the pool during the load.
    const size_t effects = pool->QueueCount(PoolID::MergeExplosion);
    LoadLevel();
    auto* filler = engine::SceneManager::FindComponent<StageFiller>();
    engine::Node* stage = filler->stageParents()[0];
    // Two pillars and three rings: rings are direct children of the stage parent, beside their
    // pillars and not under them.
    ASSERT_EQ(stage->childCount(), 5u);
    int pillars = 0, rings = 0;
    for (size_t i = 0; i < stage->childCount(); ++i) {
        pillars += stage->child(i)->GetComponent<BaseObject>() != nullptr;
        rings += stage->child(i)->GetComponent<MovingObject>() != nullptr;
    }
    EXPECT_EQ(pillars, 2);
    EXPECT_EQ(rings, 3);
    EXPECT_EQ(filler->node()->childCount(), 1u);  // the stage row
    // The registry's start: one merge effect, three units below it.
    EXPECT_EQ(pool->QueueCount(PoolID::MergeExplosion), effects - 1);
    bool below = false;
    // An effect in use is still a child of the pool's parent, so being active is what tells it
    // from the idle ones.
    for (size_t i = 0; i < pool->PoolParent()->childCount(); ++i) {
        engine::Node* n = pool->PoolParent()->child(i);
        below = below || (n->activeSelf() && n->name() == "MergeExplosion" &&
                          n->position() == GameClassesReferences::Instance->node()->position() -
                                               engine::Vec3{0, 3, 0});
    }
    EXPECT_TRUE(below);
    // A pillar with no rings is still built, and keeps its limit of 2.
    EXPECT_EQ(BoardQuery::Pillar(0, 1)->ringCount(), 0);
    EXPECT_EQ(BoardQuery::Pillar(0, 1)->PillorLimit, 2);
}

TEST_F(StageBuildingTest, ASecondPlatformPunchCompletesTheFirst) {
    Boot({R"({"LevelStartInfos": [{"SpawnInfos": []}]})"});
    LoadLevel();
    MergePlatform* platform = GameClassesReferences::Instance->MergeAreaManager
                                  ? engine::SceneManager::FindComponent<MergePlatform>()
                                  : nullptr;
    ASSERT_NE(platform, nullptr);
    // The punch scales this child, not the platform's root, so the checks have to watch the child.
    engine::Node* punched = platform->node()->Find("Punch");
    // Read before any punch, as the reference for every later check.
    const engine::Vec3 rest = punched->localScale();
    platform->MergePlatformPlacementPunch();
    Run(0.05);
    EXPECT_NE(punched->localScale(), rest);
    // Unlike a ring, which ignores a punch during a punch, the platform ends the running one at
    // once. Starting from rest keeps overlapping punches from adding up to a lasting change of
    // scale.
    platform->PunchAnim(assets->gameFeelData.MergePlatformPlacementPunchData);
    EXPECT_EQ(punched->localScale(), rest);  // the first ended at rest; the second starts there
    EXPECT_TRUE(platform->isPunching());
    Run(1);
    EXPECT_EQ(punched->localScale(), rest);
}

}  // namespace
}  // namespace puzzle_test
