// The ring template's symbol: it rides on the ring's punch node, takes the ring's colour at each
// set-up (the pool reuses rings for other colours) and casts no shadow of its own.
#include <gtest/gtest.h>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/Templates.h"
#include "game/gameplay/MovingObject.h"
#include "game/visuals/RingSymbol.h"
#include "game/visuals/RingSymbolLooks.h"

namespace {

// Brings up an empty scene named "Board", steps one frame and then registers the puzzle templates,
// so the test can instantiate a ring from the registry much as the game does. The engine's state
// is global, which is why Reset runs both before and after the test.
class RingTemplateSymbolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::SceneManager::Register("Board", "Board", {});
        engine::SceneManager::LoadScene("Board");
        engine::Engine::Step(1.0f / 60);
        RegisterPuzzleTemplates();
    }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(RingTemplateSymbolTest, ARingChangingColourChangesItsSymbol) {
    engine::Node* root = engine::TemplateRegistry::Shared().Instantiate(kRingTemplate, nullptr);
    ASSERT_NE(root, nullptr);
    auto* ring = root->GetComponent<MovingObject>();
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(ring->Symbol, nullptr);
    EXPECT_EQ(ring->Symbol->node()->parent(), ring->PunchTransform) << "punches scale it too";
    auto* drawn = ring->Symbol->node()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->castShadows);

    // Red comes first and again last, so the check covers a ring going back to an earlier colour
    // as well as one taking a new colour. The same ring and the same renderer pointer serve all
    // four rounds, so SetObject has to restyle the existing symbol rather than put another in its
    // place.
    for (ObjectType colour : {ObjectType::RedObject, ObjectType::BlueObject,
                              ObjectType::YellowObject, ObjectType::RedObject}) {
        SCOPED_TRACE(std::string(ObjectTypeName(colour)));
        ring->SetObject(colour, nullptr);
        EXPECT_EQ(ring->Symbol->colour(), colour);
        EXPECT_EQ(ring->Symbol->shape(), RingSymbolShapeOf(colour));
        EXPECT_EQ(drawn->mesh, RingSymbolMeshOf(colour));
        EXPECT_EQ(drawn->material, RingSymbolMaterialOf(colour));
        EXPECT_TRUE(ring->Symbol->isShown());
    }
}

}  // namespace
