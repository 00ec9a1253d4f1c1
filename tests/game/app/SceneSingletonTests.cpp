/*
 * Checks how a scene singleton is found, created on demand and lost. Probe goes through the
 * lookup, quit and destruction paths, while SelfAsking makes a nested lookup from its own creation
 * hook. Root counts show that repeated lookups add no second node, and the shutdown flag is read
 * after a quit and after a destruction.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "game/app/SceneSingleton.h"

namespace app_test {

struct Probe : Zavo::Utility::SceneSingleton<Probe> {};

// Asks for its own instance while it is being created, as a manager's start-up may.
struct SelfAsking : Zavo::Utility::SceneSingleton<SelfAsking> {
    void OnCreated() override { seenWhileCreated = Instance(); }
    SelfAsking* seenWhileCreated = nullptr;
};

namespace {

class SceneSingletonTest : public AppTest {};

TEST_F(SceneSingletonTest, CreatesOneNamedNodeWhenNoneExistsAndKeepsReturningIt) {
    engine::Scene* scene = LoadScene("Main");
    Probe* first = Probe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node()->name(), "app_test::Probe (Singleton)");
    EXPECT_EQ(first->node()->scene(), scene);
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_EQ(scene->rootCount(), 1u);
    EXPECT_FALSE(Probe::IsShuttingDown());
}

TEST_F(SceneSingletonTest, FindsAnAuthoredActiveInstanceAndIgnoresInactiveOnes) {
    Probe* authored = nullptr;
    LoadScene("Main", [&](engine::Scene& s) {
        engine::Node* hidden = s.CreateNode("Hidden");
        hidden->AddComponent<Probe>();
        // The inactive candidate is created first, so a lookup that took the first Probe made
        // would return the wrong one.
        hidden->SetActive(false);
        authored = s.CreateNode("Hub")->AddComponent<Probe>();
    });
    EXPECT_EQ(Probe::Instance(), authored);
}

TEST_F(SceneSingletonTest, AfterQuitTheExistingInstanceIsFoundAgainAndNoNodeIsMade) {
    engine::Scene* scene = LoadScene("Main");
    Probe* first = Probe::Instance();
    engine::Engine::Quit();
    EXPECT_TRUE(Probe::IsShuttingDown());
    EXPECT_EQ(Probe::Instance(), first);
    EXPECT_TRUE(Probe::IsShuttingDown());  // a found instance leaves the flag set
    EXPECT_EQ(scene->rootCount(), 1u);
}

TEST_F(SceneSingletonTest, AfterDestructionANewInstanceIsCreatedAndClearsShutdown) {
    LoadScene("Main");
    Probe* first = Probe::Instance();
    // `first` dangles from here on. The new instance is compared only with null and a later
    // lookup, since it could reuse the old address.
    engine::Engine::DestroyImmediate(first->node());
    EXPECT_TRUE(Probe::IsShuttingDown());
    Probe* second = Probe::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(Probe::IsShuttingDown());
    EXPECT_EQ(Probe::Instance(), second);
}

TEST_F(SceneSingletonTest, AnInstanceCreatedOnDemandMayAskForItselfWhileStarting) {
    engine::Scene* scene = LoadScene("Main");
    SelfAsking* created = SelfAsking::Instance();
    ASSERT_NE(created, nullptr);
    // The nested lookup has to yield the very object being created; a second node made by it would
    // raise the root count below.
    EXPECT_EQ(created->seenWhileCreated, created);
    EXPECT_EQ(SelfAsking::Instance(), created);
    EXPECT_EQ(scene->rootCount(), 1u);
}

TEST_F(SceneSingletonTest, WithoutAnyLoadedSceneThereIsNoInstance) {
    EXPECT_EQ(Probe::Instance(), nullptr);
}

}  // namespace
}  // namespace app_test
