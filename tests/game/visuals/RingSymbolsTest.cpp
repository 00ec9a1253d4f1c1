// The symbols switch and the rings that follow it: a ring takes its colour's mark and changes it
// with the colour, the switch shows and hides every ring at once (pooled ones too), and the
// choice outlives a relaunch.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/MemoryStore.h"
#ifndef __EMSCRIPTEN__
#include "engine/storage/SqliteStore.h"
#endif
#include "game/app/GamePrefs.h"
#include "game/visuals/Palette.h"
#include "game/visuals/RingSymbol.h"
#include "game/visuals/RingSymbolLooks.h"
#include "game/visuals/RingSymbols.h"
#ifndef __EMSCRIPTEN__
#include "tests/engine/storage/StorageTestSupport.h"
#endif

namespace visuals_test {
namespace {

class RingSymbolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        RingSymbols::ReadStore();
        engine::SceneManager::Register("Board", "Board", {});
        engine::SceneManager::LoadScene("Board");
        engine::Engine::Step(1.0f / 60);
        scene = engine::SceneManager::GetSceneByName("Board");
    }
    void TearDown() override {
        engine::Engine::Reset();
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        RingSymbols::ReadStore();
    }
    // A ring's mark node as the ring template builds it.
    RingSymbol* Mark(ObjectType colour) {
        engine::Node* n = scene->CreateNode("Symbol");
        n->AddComponent<engine::MeshRenderer>();
        auto* symbol = n->AddComponent<RingSymbol>();
        symbol->SetColour(colour);
        return symbol;
    }
    static engine::MeshRenderer* Drawn(const RingSymbol* s) {
        return s->node()->GetComponent<engine::MeshRenderer>();
    }

    engine::Scene* scene = nullptr;
};

TEST_F(RingSymbolsTest, EachColourDrawsItsOwnSharedMarkAndAColourChangeChangesIt) {
    std::set<const engine::Mesh*> meshes;
    std::set<const engine::Material*> materials;
    RingSymbol* ring = Mark(ObjectType::None);
    EXPECT_FALSE(ring->isShown()) << "no colour, no mark";
    for (int i = 1; i <= kObjectTypeColourCount; ++i) {
        const auto colour = static_cast<ObjectType>(i);
        SCOPED_TRACE(std::string(ObjectTypeName(colour)));
        ring->SetColour(colour);  // the pool hands the same ring out for another colour
        EXPECT_EQ(ring->shape(), RingSymbolShapeOf(colour));
        EXPECT_TRUE(ring->isShown());
        ASSERT_NE(Drawn(ring)->mesh, nullptr);
        EXPECT_EQ(Drawn(ring)->mesh, RingSymbolMeshOf(colour));
        EXPECT_EQ(Drawn(ring)->material, RingSymbolMaterialOf(colour));
        EXPECT_TRUE(meshes.insert(Drawn(ring)->mesh.get()).second);
        materials.insert(Drawn(ring)->material.get());
        // A second ring of the colour shares what the first draws (one batch per colour).
        EXPECT_EQ(Drawn(Mark(colour))->mesh, Drawn(ring)->mesh);
    }
    EXPECT_EQ(materials.size(), static_cast<size_t>(kObjectTypeColourCount));
    ring->SetColour(ObjectType::None);
    EXPECT_FALSE(ring->isShown());
}

TEST_F(RingSymbolsTest, EveryMarkStandsOutFromItsRing) {
    for (int i = 0; i < Palette::kPieceCount; ++i) {
        const auto colour = static_cast<ObjectType>(i + 1);
        const float contrast = ContrastRatio(Palette::kPieces[i], RingSymbolInk(colour));
        EXPECT_GE(contrast, 3.0f) << ObjectTypeName(colour);
        EXPECT_EQ(RingSymbolMaterialOf(colour)->color(), RingSymbolInk(colour));
    }
}

TEST_F(RingSymbolsTest, TheSwitchHidesAndShowsEveryRingOnTheBoardAndInThePool) {
    RingSymbol* onBoard = Mark(ObjectType::RedObject);
    RingSymbol* pooled = Mark(ObjectType::BlueObject);
    pooled->node()->SetActive(false);
    ASSERT_TRUE(RingSymbols::Shown()) << "on until the player says otherwise";
    EXPECT_TRUE(Drawn(onBoard)->isActiveAndEnabled());

    RingSymbols::SetShown(false);
    EXPECT_FALSE(RingSymbols::Shown());
    EXPECT_FALSE(onBoard->isShown());
    EXPECT_FALSE(pooled->isShown());
    EXPECT_FALSE(Drawn(onBoard)->isActiveAndEnabled()) << "drawn no more";
    pooled->node()->SetActive(true);
    EXPECT_FALSE(Drawn(pooled)->isActiveAndEnabled()) << "a ring back from the pool stays bare";
    pooled->SetColour(ObjectType::GreenObject);
    EXPECT_FALSE(pooled->isShown()) << "a new colour does not bring the mark back";

    RingSymbols::SetShown(true);
    EXPECT_TRUE(onBoard->isShown());
    EXPECT_TRUE(Drawn(pooled)->isActiveAndEnabled());
    EXPECT_EQ(Drawn(pooled)->mesh, RingSymbolMeshOf(ObjectType::GreenObject));
}

TEST_F(RingSymbolsTest, AGoneRingLeavesTheSwitchsList) {
    const size_t before = RingSymbols::all().size();
    RingSymbol* first = Mark(ObjectType::RedObject);
    RingSymbol* second = Mark(ObjectType::YellowObject);
    EXPECT_EQ(RingSymbols::all().size(), before + 2);
    engine::Engine::DestroyImmediate(first->node());
    EXPECT_EQ(RingSymbols::all().size(), before + 1);
    RingSymbols::SetShown(false);  // walks the list: the gone ring must not be in it
    EXPECT_FALSE(second->isShown());
}

// The desktop's store file; the browser keeps the switch in localStorage.
#ifndef __EMSCRIPTEN__
TEST_F(RingSymbolsTest, TheChoiceIsKeptAcrossARelaunch) {
    engine::test::TempFolder folder;
    const auto path = folder / "prefs.db";
    GamePrefs::Use(engine::SqliteStore::Open(path));
    RingSymbols::ReadStore();
    EXPECT_TRUE(RingSymbols::Shown()) << "a first launch shows them";
    EXPECT_FALSE(GamePrefs::Store().HasKey(RingSymbols::kStoreKey)) << "reading writes nothing";
    RingSymbol* ring = Mark(ObjectType::OrangeObject);

    for (const bool shown : {false, true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        RingSymbols::SetShown(shown);
        EXPECT_EQ(GamePrefs::Store().GetInt(RingSymbols::kStoreKey, -1), shown ? 1 : 0);
        // Another player's first launch in between: nothing stored, symbols on.
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        RingSymbols::ReadStore();
        EXPECT_TRUE(RingSymbols::Shown());
        // The next launch on this device: the file opened again and read.
        GamePrefs::Use(engine::SqliteStore::Open(path));
        RingSymbols::ReadStore();
        EXPECT_EQ(RingSymbols::Shown(), shown);
        EXPECT_EQ(ring->isShown(), shown) << "applied to the rings already there";
    }
}

#endif

}  // namespace
}  // namespace visuals_test
