/*
 * Checks when scene loads and unloads take effect, in terms of frames. Requests are made between
 * frames, and the tests then advance the engine and look at the loaded list, the active scene and
 * the operation handles. Plain loads are there after one frame, while asynchronous loads and
 * unloads need two.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Each scene gets one root named after it, such as "A-root". The lambda copies a pointer
        // to a string literal, which stays valid when the scene is built later.
        for (const char* name : {"A", "B", "C"})
            SceneManager::Register(name, std::string("Scenes/") + name,
                                   [name](Scene& s) { s.CreateNode(std::string(name) + "-root"); });
    }
    // Lists names by scene index, so comparisons check the order of the scenes as well as which
    // are loaded.
    static std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i)->name());
        return names;
    }
};

TEST_F(SceneManagerTest, SynchronousLoadIsThereByTheNextFrame) {
    SceneManager::LoadScene("A", LoadSceneMode::Single);
    // Even the synchronous load only queues a request; nothing is loaded until the frame runs.
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    Frames(1);
    ASSERT_EQ(Loaded(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A");
    EXPECT_EQ(SceneManager::GetSceneByPath("Scenes/A")->root(0)->name(), "A-root");
}

TEST_F(SceneManagerTest, AdditiveAsyncLoadCompletesOnALaterFrame) {
    SceneManager::LoadScene("A");
    Frames(1);
    bool completed = false;
    AsyncOperationHandle op = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    op->OnCompleted([&] { completed = true; });
    Frames(1);
    // The first frame must leave the operation pending. The second completes it, and the callback
    // has run by the end of that same frame.
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "A") << "additive loads keep the active scene";
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverythingAndUnloadIsAsynchronous) {
    SceneManager::LoadScene("A");
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Frames(1);
    // The reference turns false once its node is destroyed, so it shows the moment the scene's
    // content goes away: still alive after one frame, gone after two.
    Ref<Node> aRoot = SceneManager::GetSceneByName("A")->root(0);
    AsyncOperationHandle unload = SceneManager::UnloadSceneAsync("A");
    Frames(1);
    EXPECT_TRUE(aRoot);
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(aRoot);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    // A was the first scene loaded; with it gone, the remaining scene is the active one.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");

    SceneManager::LoadScene("C", LoadSceneMode::Single);
    Frames(1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"C"}));
    EXPECT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneAt(0)));
}

TEST_F(SceneManagerTest, UnknownScenesAreReportedNotLoaded) {
    std::vector<std::string> lines;
    // The sink writes into lines, which is declared first and so outlives it.
    ScopedLogSink sink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    SceneManager::LoadScene("Nope");
    AsyncOperationHandle op = SceneManager::LoadSceneAsync("Nope2");
    // An unknown name still yields a usable handle that is already done, so code waiting on it
    // does not hang.
    EXPECT_TRUE(op->isDone());
    Frames(2);
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    // One line for each request; the two frames that follow add no more.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Scene 'Nope' is not registered");
}

TEST_F(SceneManagerTest, LoadedListenersSeeLiveScenes) {
    std::vector<std::string> seen;
    // Reading root(0) in the listener relies on the scene's builder having run already, and the
    // suffix records that the root was active by then.
    SceneManager::AddSceneLoadedListener([&](Scene* s, LoadSceneMode) {
        seen.push_back(s->name() + (s->root(0)->activeInHierarchy() ? "+live" : ""));
    });
    SceneManager::LoadScene("A");
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"A+live"}));
}

}  // namespace
}  // namespace engine::test
