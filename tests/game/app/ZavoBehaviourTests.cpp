/*
 * Checks that scene start-up calls behaviours by ascending priority, that a start is logged only
 * when logging is on, and that the comparator orders by priority. Ordered components append their
 * priority to a shared vector when called, so its contents are the call order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "engine/core/Log.h"
#include "game/app/ZavoBehaviour.h"
#include "game/app/ZavoBehaviourComparetor.h"

namespace app_test {

using Zavo::Managers::Game::ZavoBehaviour;
using Zavo::Managers::Game::ZavoBehaviourComparetor;

struct Ordered : ZavoBehaviour {
    Ordered(int priority, std::vector<int>* calls) : calls(calls) { priorityLevel = priority; }
    void OnSceneLoadComplete() override { calls->push_back(priorityLevel); }
    // Not owned: the vector must outlive the calls made on this component.
    std::vector<int>* calls;
};

namespace {

class ZavoBehaviourTest : public AppTest {
protected:
    void TearDown() override {
        // The log switch is static, so without this it would stay on for tests that run after the
        // logging one.
        ZavoBehaviour::setLog(false);
        AppTest::TearDown();
    }
    std::vector<int> calls;
    std::vector<std::string> logLines;
};

TEST_F(ZavoBehaviourTest, StartsByAscendingPriorityInactiveOnesIncluded) {
    LoadScene("Level", [&](engine::Scene& s) {
        // Creation order is 5, -1, 2, with one node inactive and one nested, so the expected -1,
        // 2, 5 can come only from sorting a full search.
        s.CreateNode("Five")->AddComponent<Ordered>(5, &calls);
        engine::Node* off = s.CreateNode("MinusOne");
        off->AddComponent<Ordered>(-1, &calls);
        off->SetActive(false);
        s.CreateNode("Two")->CreateChild("Deep")->AddComponent<Ordered>(2, &calls);
    });
    // Installed after the scene has loaded, so only lines logged from here on are collected.
    engine::ScopedLogSink sink(
        [&](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    ZavoBehaviour::Initialize();
    EXPECT_EQ(calls, (std::vector<int>{-1, 2, 5}));
    EXPECT_EQ(ZavoBehaviour::SceneMonos.size(), 3u);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ZavoBehaviourTest, LogsEachStartWhenSwitchedOn) {
    LoadScene("Level",
              [&](engine::Scene& s) { s.CreateNode("Root")->AddComponent<Ordered>(3, &calls); });
    engine::ScopedLogSink sink(
        [&](engine::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    ZavoBehaviour::setLog(true);
    ZavoBehaviour::Initialize();
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "Initializing :... Root (app_test::Ordered)-Priority:3");
}

TEST(ZavoBehaviourComparetorTest, ComparesByPriority) {
    std::vector<int> sink;
    Ordered low(-1, &sink), high(5, &sink), alsoHigh(5, &sink);
    ZavoBehaviourComparetor compare;
    EXPECT_EQ(compare.Compare(&high, &low), 1);
    EXPECT_EQ(compare.Compare(&low, &high), -1);
    EXPECT_EQ(compare.Compare(&high, &alsoHigh), 0);
}

}  // namespace
}  // namespace app_test
