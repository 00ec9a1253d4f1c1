// The level scene as built for a level: what it holds and that the camera frames it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "PuzzleTestSupport.h"
#include "engine/assets/AssetPaths.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Background.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/content/LevelScene.h"
#include "game/content/LevelSceneDropPreview.h"
#include "game/content/Templates.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/MergeAreaManager.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/StageFiller.h"
#include "game/visuals/ColorController.h"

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
    // The scene holds more stage parents than this level's two stages need. Target positions run
    // parallel to the parents, so a stage number can index either list.
    EXPECT_GE(filler->stageParents().size(), 4u);
    EXPECT_EQ(filler->targetPositions().size(), filler->stageParents().size());
    EXPECT_EQ(refs->MergeAreaManager->platformCount(), 7);
    ASSERT_TRUE(BoardQuery::MergeAreaColliderCenter());

    EXPECT_EQ(BoardQuery::StageCount(), 2);
    // Each pillar's rings are written bottom to top, so the last letter is the ring that can be
    // lifted. The two trailing bars stand for the two empty pillars, and stage 1's green rings do
    // not appear.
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
    // An ASSERT, because the loop below indexes ObjectStacks up to 2 and would read outside a
    // shorter stack.
    ASSERT_EQ(p->ringCount(), 3);
    for (int k = 0; k < 3; ++k) {
        MovingObject* ring = p->ObjectStacks[static_cast<size_t>(k)].Get();
        // Rings hang beside their pillar and not under it, so moving or scaling the pillar node
        // does not carry them along. Their place has to match SlotPosition, and the link back to
        // the pillar is the BaseObject field.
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
        // The ray starts 5 above the point and reaches 20 down, so for a point at height 0 it
        // covers 5 to -15. The mask admits only the ground layer, which keeps pillars and
        // platforms standing on the spot from answering instead.
        ASSERT_TRUE(engine::Physics::Raycast({p + engine::Vec3{0, 5, 0}, {0, -1, 0}}, 20,
                                             engine::LayerMask::Of(PuzzleLayers::kGround), hit))
            << p.x << "," << p.z;
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
        // Presses are cast against the board layer, so ground on that layer could be hit in place
        // of a pillar.
        EXPECT_NE(hit.node->layer(), PuzzleLayers::kBoard);
    }
}

TEST_F(LevelSceneTest, CameraFramesThePillarsAndTheMergeAreaOnAPortraitScreen) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The limits below are written in pixels for this screen size, so a different default has to
    // fail here first.
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    std::vector<engine::Vec3> points;
    for (int l = 0; l < BoardQuery::PillarCount(0); ++l) {
        BaseObject* p = BoardQuery::Pillar(0, l);
        points.push_back(p->node()->position());
        // The base and a point 0.3 above the pillar's last position stand for its whole height,
        // since what lies between two visible points on a straight post is visible too.
        points.push_back(p->GetPillorLastPosition() + engine::Vec3{0, 0.3f, 0});
    }
    for (MergePlatform* platform :
         GameClassesReferences::Instance->MergeAreaManager->MergePlatforms)
        points.push_back(platform->node()->position());
    for (engine::Vec3 p : points) {
        const engine::Vec3 s = camera->WorldToScreenPoint(p);
        // A point behind the camera can still project to coordinates inside the screen, so depth
        // is checked along with x and y.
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

TEST_F(LevelSceneTest, TheBackdropDriftsThroughTheShippedPaletteWhilePlaying) {
    engine::Background* background = engine::Background::current();
    ASSERT_NE(background, nullptr);
    auto* theme = background->node()->GetComponent<ColorController>();
    ASSERT_NE(theme, nullptr);
    // The controller and the backdrop must share one material object; with separate copies the
    // colours would drift without the backdrop showing it.
    EXPECT_EQ(theme->backgroundMat, background->material);
    ASSERT_EQ(theme->colors.size(), ShippedColorPalette()->colors.size());
    Frames(1);
    const engine::Color start = background->material->GetColor("_TopColor");
    EXPECT_EQ(start, theme->bgTopColor);
    Run(6);
    const engine::Color later = background->material->GetColor("_TopColor");
    EXPECT_EQ(later, theme->bgTopColor);
    // Channel changes are added as absolute values so that opposite shifts do not cancel: +0.03
    // red with -0.03 green counts as 0.06 and not as 0.
    EXPECT_GT(
        std::abs(later.r - start.r) + std::abs(later.g - start.g) + std::abs(later.b - start.b),
        0.05f);
}

TEST_F(LevelSceneTest, DropPreviewIsAGhostOfTheLiftedRingShrunkOverThePlatforms) {
    auto* look = engine::SceneManager::FindComponent<DropPreviewLook>();
    ASSERT_NE(look, nullptr);
    auto* ghost = look->node()->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_TRUE(ghost && ghost->material);
    EXPECT_TRUE(ghost->material->transparent());
    // Copied before the press, while the red ring is certain to be at the back of the stack.
    const engine::Color red = BoardQuery::Pillar(0, 0)->ObjectStacks.back()->material()->color();

    Press(PillarPoint(0, 0));  // lifts the red top ring
    Run(0.1);
    Move(PillarPoint(0, 4));  // an empty pillar with room
    // Together with the 0.1 before the move this holds the press for 0.7, long enough for the
    // preview to open fully. Checked earlier, the scale below could still be growing.
    Run(0.6);
    const engine::Color tint = ghost->material->color();
    // Only the three colour channels go into the vectors, because alpha differs on purpose: the
    // ghost is see-through and has its own range below.
    EXPECT_EQ((engine::Vec3{tint.r, tint.g, tint.b}), (engine::Vec3{red.r, red.g, red.b}));
    EXPECT_GT(tint.a, 0.2f);
    EXPECT_LT(tint.a, 0.8f);
    EXPECT_EQ(look->node()->position(), BoardQuery::Pillar(0, 4)->GetNewPlacementTorusPosition());
    EXPECT_EQ(ghost->node()->lossyScale(), (engine::Vec3{1, 1, 1}));

    Move(MergePoint());
    Run(0.3);
    // Taken from the loaded data and not written as a number, so retuning the merge scale does not
    // break the test.
    const float merged = assets->gameFeelData.MovingObjectMergeScale;
    EXPECT_EQ(look->node()->position(),
              GameClassesReferences::Instance->MergeAreaManager->GetActiveLastTorusPoint());
    EXPECT_NEAR(ghost->node()->lossyScale().x, merged, 1e-4f);
    // Ends the press and gives the drop time to finish, so the scene is not torn down with a ring
    // still in hand.
    Release();
    Run(1);
}

// Every stage of every shipped level, once its row has slid into view, on portrait screens from
// 9:16 to 9:21: each pillar's outline (its widest ring, up to its cap and its top slot) and each
// platform inside the screen and below the HUD strip at the top, and each pillar's press point
// reaching that pillar. The board fills most of the screen's width.
class ShippedLevelsTest : public PuzzleTest {
protected:
    // The screen size is global and would carry over into later tests, some of which count on the
    // default. The test body also calls this between levels, so each level boots at the default
    // size and not at the 720 x 1280 the previous one ended on.
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        PuzzleTest::TearDown();
    }
};

TEST_F(ShippedLevelsTest, EveryStageIsFramedBelowTheHudAndEveryPillarPressable) {
    const std::vector<std::string> names =
        GameplayAssets::LevelNamesInOrder(engine::ResourceFolder("levels").AssetNames());
    ASSERT_FALSE(names.empty());
    struct Size {
        int width, height;
    };
    // The ratios are 9:16, 9:19.5 and 9:21. The last entry is 9:16 again with fewer pixels, which
    // catches framing that depends on resolution and not on shape.
    const Size sizes[] = {{1080, 1920}, {1080, 2340}, {1080, 2520}, {720, 1280}};
    // The outer radius of a ring: from its centre to the middle of the tube, plus the tube's own
    // thickness radius.
    const float reach = RingShape::kRadius + RingShape::kTube;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream file(engine::ResourceFolder("levels").FileOf(name));
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        // The fixture was already set up once before the body ran, so each level first clears away
        // the previous one and then boots into a fresh state.
        TearDown();
        SetUp();
        Boot({text});
        LoadLevel();
        auto* filler = engine::SceneManager::FindComponent<StageFiller>();
        for (Size size : sizes) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
            engine::Screen::SetSize(size.width, size.height);
            Frames(1);  // the camera refits to the new screen
            engine::Camera* camera = engine::Camera::main();
            const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
            // Starting from the opposite edges lets the first point replace both values. They
            // begin anew for each screen size but run on over the platforms and all stages.
            float left = w, right = 0;  // what the pieces span, across the stages
            // Besides judging a point this widens left and right, so a point that is never passed
            // in does not count towards the span. At 1080 x 1920 the limits are x from 21.6 to
            // 1058.4 and y from 38.4 to 1689.6. Screen y grows upwards, so the top 12 percent
            // stays free for the HUD.
            auto inView = [&](engine::Vec3 point) {
                const engine::Vec3 s = camera->WorldToScreenPoint(point);
                left = std::min(left, s.x);
                right = std::max(right, s.x);
                // Nearer than the distance fade, which would wash the colours out.
                return s.z > 0 && s.z < engine::Renderer::lighting.fogStart && s.x > 0.02f * w &&
                       s.x < 0.98f * w && s.y > 0.02f * h && s.y < 0.88f * h;
            };
            for (MergePlatform* platform :
                 GameClassesReferences::Instance->MergeAreaManager->MergePlatforms) {
                const engine::Vec3 p = platform->node()->position();
                const float rim = PlatformShape::kRadius + LevelSceneLayout::kTrayMargin;
                for (float dx : {-rim, rim})
                    EXPECT_TRUE(inView(p + engine::Vec3{dx, 0, 0})) << platform->node()->name();
            }
            for (int stage = 0; stage < BoardQuery::StageCount(); ++stage) {
                // Puts the stage in view at once instead of playing up to it. This has to happen
                // before the pillar positions are read, because they are world positions that move
                // with the row.
                filler->row()->SetPosition(
                    {filler->targetPositions()[static_cast<size_t>(stage)], 0, 0});
                for (int l = 0; l < BoardQuery::PillarCount(stage); ++l) {
                    BaseObject* p = BoardQuery::Pillar(stage, l);
                    // A level may list more rings than the limit, and the taller of the two
                    // decides the outline: limit 3 with 5 rings gives 5 slots and a top index of
                    // 4. The lower bound of 0 keeps a pillar with neither from asking for slot -1.
                    const int slots = std::max(p->PillorLimit, p->ringCount());
                    const engine::Vec3 top = p->SlotPosition(std::max(slots - 1, 0));
                    // Both sides of a ring at the base, both sides of the highest slot raised by
                    // the tube, and the top of the cap. Being inside with these five means the
                    // whole outline is inside.
                    const engine::Vec3 points[] = {
                        p->node()->position() + engine::Vec3{-reach, 0, 0},
                        p->node()->position() + engine::Vec3{reach, 0, 0},
                        top + engine::Vec3{-reach, RingShape::kTube, 0},
                        top + engine::Vec3{reach, RingShape::kTube, 0},
                        p->GetPillorLastPosition() + engine::Vec3{0, PillarShape::kCapRadius, 0}};
                    for (engine::Vec3 point : points)
                        EXPECT_TRUE(inView(point)) << "stage " << stage << " pillar " << l;
                    engine::RaycastHit hit;
                    // The hit is compared only when the ray met something, since && stops at a
                    // miss. A different node means that another board piece covers this pillar's
                    // press point.
                    EXPECT_TRUE(engine::Physics::Raycast(
                                    camera->ScreenPointToRay(PillarPoint(stage, l)), 1000,
                                    engine::LayerMask::Of(PuzzleLayers::kBoard), hit) &&
                                hit.node == p->node())
                        << "stage " << stage << " pillar " << l;
                }
            }
            // Back to the first stage, so the next screen size is fitted from the same starting
            // position as this one.
            filler->row()->SetPosition({filler->targetPositions()[0], 0, 0});
            // The view margins cap the span at 0.96 of the width, so a level has to land between
            // 0.85 and 0.96. At 1080 wide that means more than 918 pixels.
            EXPECT_GT(right - left, 0.85f * w) << "the board is framed loosely";
        }
    }
}

}  // namespace
}  // namespace puzzle_test
