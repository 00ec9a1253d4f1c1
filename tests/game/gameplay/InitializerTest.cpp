// The level initialiser's order and reach, and which registry is the Instance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/IInitializable.h"
#include "game/gameplay/LevelInitializableCheck.h"

namespace puzzle_test {
namespace {

// Shared by all Step components and by every test here, so SetUp empties it; otherwise names from
// an earlier test would stay in front.
std::vector<std::string> journal;

class Step : public engine::Component, public IInitializable {
public:
    explicit Step(std::string name) : name(std::move(name)) {}
    void Initialize() override { journal.push_back(name); }
    std::string name;
};

class InitializerTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        journal.clear();
        // The smallest level that boots: one stage without pillars. It still supplies the level
        // data that the registry test expects to find.
        Boot({R"({"LevelStartInfos": [{"SpawnInfos": []}]})"});
    }
};

// The expected order is depth first: a node's own components in the order they were added, then
// its children, each finished before the next sibling. That is why a.child comes before c.
TEST_F(InitializerTest, InitialisesActiveComponentsBelowItInSceneOrder) {
    engine::SceneManager::Register("Layout", "Tests/Layout", [](engine::Scene& s) {
        engine::Node* root = s.CreateNode("Root");
        root->AddComponent<LevelInitializableCheck>();
        root->AddComponent<Step>("root");
        engine::Node* a = root->CreateChild("A");
        a->AddComponent<Step>("a1");
        a->AddComponent<Step>("a2");
        a->CreateChild("A1")->AddComponent<Step>("a.child");
        engine::Node* off = root->CreateChild("Off");
        off->AddComponent<Step>("off");
        off->CreateChild("Below")->AddComponent<Step>("off.child");
        // Switching off the parent must also leave out "Below", which is itself still active. The
        // next node covers the other case, a disabled component on an active node.
        off->SetActive(false);
        root->CreateChild("B")->AddComponent<Step>("b")->SetEnabled(false);
        root->CreateChild("C")->AddComponent<Step>("c");
        s.CreateNode("Outside")->AddComponent<Step>("outside");
    });
    engine::SceneManager::LoadScene("Layout", engine::LoadSceneMode::Additive);
    Frames(1);
    engine::SceneManager::FindComponent<LevelInitializableCheck>()->LevelInitialized();
    EXPECT_EQ(journal, (std::vector<std::string>{"root", "a1", "a2", "a.child", "c"}));
}

TEST_F(InitializerTest, ALiveRegistryKeepsTheInstanceAndADestroyedOneGivesItUp) {
    engine::SceneManager::Register("Two", "Tests/Two", [](engine::Scene& s) {
        s.CreateNode("First")->AddComponent<GameClassesReferences>();
        s.CreateNode("Second")->AddComponent<GameClassesReferences>();
    });
    engine::SceneManager::LoadScene("Two", engine::LoadSceneMode::Additive);
    Frames(1);
    engine::Scene* scene = engine::SceneManager::GetSceneByName("Two");
    auto* first = scene->root(0)->GetComponent<GameClassesReferences>();
    auto* second = scene->root(1)->GetComponent<GameClassesReferences>();
    first->Initialize();
    second->Initialize();
    EXPECT_EQ(GameClassesReferences::Instance.Get(), first);
    EXPECT_NE(second->LevelData, nullptr);  // it still fills its own fields
    // Only the first root goes, so `second` stays usable while `first` must not be touched again.
    // The frame lets the destruction take effect. Instance then stays null until the survivor is
    // initialised again; it does not pass over by itself.
    engine::Destroy(scene->root(0));
    Frames(1);
    EXPECT_EQ(GameClassesReferences::Instance.Get(), nullptr);
    second->Initialize();
    EXPECT_EQ(GameClassesReferences::Instance.Get(), second);
}

}  // namespace
}  // namespace puzzle_test
