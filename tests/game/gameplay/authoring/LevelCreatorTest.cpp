// The authoring layout written into level data and rebuilt from it: limits, stage parents,
// inactive pillars, positions and the rings' drawn stack.
#include <gtest/gtest.h>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "game/gameplay/authoring/AuthoringLayout.h"
#include "game/gameplay/authoring/AuthoringTemplates.h"
#include "game/gameplay/authoring/LevelCreatorBaseObject.h"
#include "game/gameplay/authoring/LevelCreatorMovingObject.h"

namespace {

using enum ObjectType;

// Builds authoring layouts by hand, has the creator write them into level data, and checks the
// data or the drawn nodes. Pillar places a pillar with its rings under a stage parent, and Written
// runs SetData on a fresh level and returns it. GetObject goes the other way and builds pillars
// from a level. Both directions work through the creator's TargetLevelData pointer, which must be
// set before either call. Tests that write several layouts call ClearObject in between when old
// pillars must not count.
class LevelCreatorTest : public ::testing::Test {
protected:
    LevelCreatorBaseObject* Pillar(size_t stage, engine::Vec3 position,
                                   std::vector<ObjectType> rings, int limit = -1) {
        engine::Node* node = engine::TemplateRegistry::Shared().Instantiate(
            kAuthoringPillarTemplate, layout.creator().StageParents[stage]);
        // The position is set in world space after parenting, so an offset of the stage parent
        // does not shift it.
        node->SetPosition(position);
        auto* pillar = node->GetComponent<LevelCreatorBaseObject>();
        // The default of -1 means that no limit is set, and the ring count is then written
        // instead.
        pillar->PillarLimit = limit;
        for (ObjectType t : rings) EXPECT_TRUE(pillar->AddMovingObject(t));
        return pillar;
    }

    LevelData Written() {
        LevelData level;
        // These fields are filled beforehand so that a test can see SetData replace the stages and
        // leave the rest alone.
        level.InfoText = "kept";
        level.SpecialTemplate = {"Special"};
        level.Environments = {{"EnvA"}};
        layout.creator().TargetLevelData = &level;
        EXPECT_TRUE(layout.creator().SetData());
        // The target is a local variable, so the creator must let go of it before this function
        // returns.
        layout.creator().TargetLevelData = nullptr;
        return level;
    }

    // Three stage parents, which bounds the stages a level may have here.
    AuthoringLayout layout{3};
};

TEST_F(LevelCreatorTest, WrittenLimitIsTheRingCountUnlessSet) {
    struct Case {
        int limit;
        size_t rings;
        // An unset limit becomes the number of rings, 0 for an empty pillar. A set limit is
        // written as it is, even when it is below the ring count, as with limit 2 and 3 rings.
        int written;
    } cases[] = {{-1, 4, 4}, {-1, 0, 0}, {6, 4, 6}, {2, 3, 2}};
    for (const Case& c : cases) {
        Pillar(0, {}, std::vector<ObjectType>(c.rings, RedObject), c.limit);
        LevelData level = Written();
        ASSERT_EQ(level.LevelStartInfos.size(), 1u) << c.limit;
        ASSERT_EQ(level.LevelStartInfos[0].SpawnInfos.size(), 1u);
        EXPECT_EQ(level.LevelStartInfos[0].SpawnInfos[0].PillorLimit, c.written)
            << "limit " << c.limit << ", rings " << c.rings;
        EXPECT_EQ(level.LevelStartInfos[0].SpawnInfos[0].ObjectTypes.size(), c.rings);
        // Without this, the next case would find the earlier pillar too and write two.
        layout.creator().ClearObject();
    }
}

TEST_F(LevelCreatorTest, PillarIsDrawnAsHighAsItsRingsWhateverItsLimit) {
    LevelCreatorBaseObject* pillar =
        Pillar(0, {1, 0, 2}, {RedObject, BlueObject, RedObject, GreenObject}, 6);
    // The height follows the four rings, not the limit of 6, which still reaches the written data.
    EXPECT_EQ(pillar->drawnHeight(), 4);
    EXPECT_EQ(Written().LevelStartInfos[0].SpawnInfos[0].PillorLimit, 6);
    // Rings stand on their slots, bottom first, and show their colour's material.
    for (int k = 0; k < 4; ++k) {
        LevelCreatorMovingObject* ring = pillar->LevelCreatorMovingObjects[k].Get();
        ASSERT_NE(ring, nullptr);
        const engine::Vec3 p = ring->node()->position();
        EXPECT_FLOAT_EQ(p.y,
                        PillarShape::kSlotStart + PillarShape::kSlotStep * k);
        EXPECT_FLOAT_EQ(p.x, 1);
        EXPECT_FLOAT_EQ(p.z, 2);
        // Materials are indexed by the colour's enum value, so the order of that list has to match
        // the enum.
        EXPECT_EQ(ring->MeshRenderer->material,
                  layout.creator().Materials[static_cast<size_t>(ring->ObjectType)]);
    }
    EXPECT_NE(pillar->LevelCreatorMovingObjects[0]->MeshRenderer->material,
              pillar->LevelCreatorMovingObjects[1]->MeshRenderer->material);
}

TEST_F(LevelCreatorTest, RemovingAndResettingRings) {
    LevelCreatorBaseObject* pillar = Pillar(0, {}, {RedObject, BlueObject, GreenObject});
    engine::Node* top = pillar->LevelCreatorMovingObjects.back()->node();
    // This reference turns false once its node is destroyed, so it can be tested where the plain
    // pointer may not be used.
    engine::Ref<engine::Node> topRef = top;
    pillar->RemoveLastObject();
    EXPECT_FALSE(topRef) << "the top ring's node is destroyed at once";
    EXPECT_EQ(pillar->ringCount(), 2);
    EXPECT_EQ(pillar->drawnHeight(), 2);
    EXPECT_EQ(Written().LevelStartInfos[0].SpawnInfos[0].ObjectTypes,
              (std::vector<ObjectType>{RedObject, BlueObject}));

    engine::Ref<engine::Node> bottom = pillar->LevelCreatorMovingObjects[0]->node();
    pillar->ResetObject();
    EXPECT_FALSE(bottom);
    EXPECT_EQ(pillar->ringCount(), 0);
    // Removing one ring lowers the drawn height from 3 to 2, but a reset does not touch it.
    EXPECT_EQ(pillar->drawnHeight(), 2) << "resetting leaves the drawn height";
    EXPECT_EQ(pillar->node()->childCount(), 1u) << "only the body is left";

    // On an empty pillar the call changes neither the count nor the height.
    pillar->RemoveLastObject();  // nothing to remove: stays as it is
    EXPECT_EQ(pillar->ringCount(), 0);
    EXPECT_EQ(pillar->drawnHeight(), 2);
}

TEST_F(LevelCreatorTest, StagesComeFromTheStageParentsThatHoldPillars) {
    // The first two of three parents filled: two stages.
    Pillar(0, {-1, 0, 0}, {RedObject});
    Pillar(1, {1, 0, 0}, {BlueObject});
    LevelData twoOfThree = Written();
    ASSERT_EQ(twoOfThree.LevelStartInfos.size(), 2u);
    EXPECT_EQ(twoOfThree.LevelStartInfos[0].SpawnInfos[0].ObjectTypes[0], RedObject);
    EXPECT_EQ(twoOfThree.LevelStartInfos[1].SpawnInfos[0].ObjectTypes[0], BlueObject);
    EXPECT_EQ(twoOfThree.InfoText, "kept");
    EXPECT_EQ(twoOfThree.SpecialTemplate.name, "Special");
    ASSERT_EQ(twoOfThree.Environments.size(), 1u);
    EXPECT_EQ(twoOfThree.Environments[0].name, "EnvA");

    // The middle parent emptied: the third parent's pillars are still written, as stage two.
    layout.creator().ClearObject();
    Pillar(0, {-1, 0, 0}, {RedObject});
    // Stage parent 1 stays empty and is left out, so the pillar under parent 2 becomes the second
    // stage and no empty stage is written.
    Pillar(2, {2, 0, 0}, {GreenObject});
    LevelData gap = Written();
    ASSERT_EQ(gap.LevelStartInfos.size(), 2u);
    EXPECT_EQ(gap.LevelStartInfos[0].SpawnInfos[0].ObjectTypes[0], RedObject);
    ASSERT_EQ(gap.LevelStartInfos[1].SpawnInfos.size(), 1u);
    EXPECT_EQ(gap.LevelStartInfos[1].SpawnInfos[0].ObjectTypes[0], GreenObject);
}

TEST_F(LevelCreatorTest, InactivePillarsAreNotWritten) {
    Pillar(0, {-1, 0, 0}, {RedObject});
    // The pillar in the middle is the inactive one, so the test also shows that the others keep
    // their order.
    Pillar(0, {0, 0, 0}, {BlueObject})->node()->SetActive(false);
    Pillar(0, {1, 0, 0}, {GreenObject});
    LevelData level = Written();
    ASSERT_EQ(level.LevelStartInfos[0].SpawnInfos.size(), 2u);
    EXPECT_EQ(level.LevelStartInfos[0].SpawnInfos[0].ObjectTypes[0], RedObject);
    EXPECT_EQ(level.LevelStartInfos[0].SpawnInfos[1].ObjectTypes[0], GreenObject);
}

TEST_F(LevelCreatorTest, PositionsAreWorldPositions) {
    layout.creator().StageParents[0]->SetPosition({10, 0, 0});
    // The pillar's local x is 1 under a parent at x 10, and the written value is the world's 11.
    Pillar(0, {11, 0.5f, -2}, {RedObject});
    const engine::Vec3 p = Written().LevelStartInfos[0].SpawnInfos[0].SpawnPosition;
    EXPECT_FLOAT_EQ(p.x, 11);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    EXPECT_FLOAT_EQ(p.z, -2);
}

TEST_F(LevelCreatorTest, GetObjectThenSetDataGivesBackTheStages) {
    LevelData level;
    level.InfoText = "hint";
    // One pillar has a limit but no rings, so its 3 must come back from the stored limit and not
    // from a ring count.
    level.LevelStartInfos = {
        {{{{-1.7f, 0, 0}, 3, {}}, {{0, 0, 0.5f}, 4, {TurquoiseObject, RedObject}}}},
        {{{{1.25f, 0.1f, -0.3f}, 2, {YellowObject, YellowObject}}}},
    };
    layout.creator().TargetLevelData = &level;
    ASSERT_TRUE(layout.creator().GetObject());
    // Written points the creator at a level of its own, so `level` stays unchanged as the
    // reference.
    LevelData back = Written();
    ASSERT_EQ(back.LevelStartInfos.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
        const auto& want = level.LevelStartInfos[s].SpawnInfos;
        const auto& got = back.LevelStartInfos[s].SpawnInfos;
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].SpawnPosition.x, want[i].SpawnPosition.x);
            EXPECT_EQ(got[i].SpawnPosition.y, want[i].SpawnPosition.y);
            EXPECT_EQ(got[i].SpawnPosition.z, want[i].SpawnPosition.z);
            EXPECT_EQ(got[i].PillorLimit, want[i].PillorLimit);
            EXPECT_EQ(got[i].ObjectTypes, want[i].ObjectTypes);
        }
    }
    // GetObject does not clear: a second call doubles the pillars.
    layout.creator().TargetLevelData = &level;
    ASSERT_TRUE(layout.creator().GetObject());
    // Stage 0 held two pillars and gets two more.
    EXPECT_EQ(Written().LevelStartInfos[0].SpawnInfos.size(), 4u);
}

TEST_F(LevelCreatorTest, MisuseIsRefusedWithoutCrashing) {
    LevelCreator& creator = layout.creator();
    EXPECT_FALSE(creator.SetData()) << "no target";
    EXPECT_FALSE(creator.GetObject()) << "no target";

    LevelData fourStages;
    fourStages.LevelStartInfos.resize(4);
    // Only the fourth stage holds a pillar, and there is no fourth parent to put it under.
    fourStages.LevelStartInfos[3].SpawnInfos.push_back({{}, 1, {RedObject}});
    creator.TargetLevelData = &fourStages;
    EXPECT_FALSE(creator.GetObject()) << "three stage parents for four stages";

    creator.BaseObjectTemplate = {"NoSuchTemplate"};
    fourStages.LevelStartInfos[0].SpawnInfos.push_back({{}, 1, {RedObject}});
    EXPECT_FALSE(creator.GetObject());
    creator.TargetLevelData = nullptr;

    // A pillar outside any LevelCreator has nowhere to take its ring template from.
    engine::Node* loose = engine::TemplateRegistry::Shared().Instantiate(
        kAuthoringPillarTemplate, layout.scene().CreateNode("Loose"));
    ASSERT_NE(loose, nullptr);
    // The ring is refused and the call returns false, so a caller can tell that nothing was added.
    EXPECT_FALSE(loose->GetComponent<LevelCreatorBaseObject>()->AddMovingObject(RedObject));
    // The loose node is not under a stage parent, so the test removes it itself.
    engine::Engine::DestroyImmediate(loose);
}

}  // namespace
