// The game's scene flow, booted as the game boots: the main menu once per launch, the level
// scenes chosen from the stored level and order, the loader scene leaving after a second of game
// time, and a level asked for on the command line.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessDriver.h"
#include "engine/storage/MemoryStore.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/automation/GameLaunch.h"
#include "game/content/ManagerScene.h"
#include "game/events/EventManager.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/levels/LevelList.h"
#include "game/levels/LevelManager.h"
#include "game/levels/SceneLoadCheck.h"
#include "game/services/SavedValues.h"

namespace {

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventArgs;
using Zavo::Managers::Events::EventManager;
using Zavo::Managers::Events::LevelLoadedArgs;

// The frame length for Run, and the unit of the tolerance when event times are compared.
constexpr double kFrame = 1.0 / 60.0;

// One raised event, stamped with the game time at which it was raised.
struct Raised {
    double time;
    EventTypes type;
    std::string detail;  // the loaded scene type, for LevelLoaded
};

// Boots the real game content without a window and records events through the raise hook and log
// lines through a sink. Tests call Boot, then alternate Raise, which stands in for the game's
// panels, with Run, which lets frames pass so that loads and the loader's timer can proceed.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventManager::SetRaiseHook(&SceneFlowTest::OnRaise, this);
        sink = engine::Log::Attach(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The sink and the hook both point at this fixture, so they go first, and nothing raised
        // or logged while the scenes are torn down reaches it. The store is replaced after that,
        // so late saves do not carry over into the next test.
        engine::Log::Detach(sink);
        EventManager::SetRaiseHook(nullptr, nullptr);
        engine::SceneManager::Reset();
        engine::Engine::Reset();
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
    }

    // Boots on the given store, as the game does, until the first scene has loaded.
    void Boot(automation::AutomationOptions options = {}) {
        options.headless = true;
        options.prefs = "keep";  // replaced below: the test's store stays in use
        options.prefs.reset();
        ASSERT_TRUE(automation::PrepareGame(options, /*windowed=*/false, content, stderr));
        // Put in place after PrepareGame, which could otherwise replace it, and before the first
        // scene, whose managers read it. The pointer is empty afterwards, so tests look at
        // GamePrefs::Store() from here on.
        if (store) GamePrefs::Use(std::move(store));
        engine::SceneManager::LoadScene(kEmptySceneName, engine::LoadSceneMode::Single);
        // Steps of zero seconds let the load advance while game time stands still, so the loader's
        // second is still whole when Boot returns. The limit of 120 frames keeps a load that never
        // arrives from hanging the test.
        for (int i = 0; i < 120 && Count(EventTypes::LevelLoaded) == 0; ++i)
            engine::Engine::Step(0);
        ASSERT_EQ(Count(EventTypes::LevelLoaded), 1);
    }
    static void Run(double seconds) { engine::HeadlessDriver(kFrame).RunSeconds(seconds); }
    static void Raise(EventTypes type) {
        MainManager::Instance()->EventManager()->InvokeEvent(type);
    }

    int Count(EventTypes type) const {
        int n = 0;
        for (const Raised& r : raised) n += r.type == type;
        return n;
    }
    // The newest event of the type, or null if there was none. The pointer leads into the vector
    // and may dangle after the next raise, so callers use it at once.
    const Raised* Last(EventTypes type) const {
        for (auto it = raised.rbegin(); it != raised.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }
    // The level's name is taken from the parent of the node that carries GameClassesReferences.
    // With no such instance alive the result is an empty string.
    static std::string LoadedLevel() {
        GameClassesReferences* refs = GameClassesReferences::Instance.Get();
        return refs ? refs->node()->parent()->name() : std::string();
    }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // Static because the hook takes a plain function and a pointer, which SetUp fills with the
    // fixture. For events other than LevelLoaded the cast gives null and the detail stays empty.
    static void OnRaise(void* self, EventTypes type, const EventArgs* args) {
        std::string detail;
        if (auto* loaded = dynamic_cast<const LevelLoadedArgs*>(args))
            detail = LoadSceneTypeName(loaded->LoadSceneType);
        static_cast<SceneFlowTest*>(self)->raised.push_back({engine::Time::time(), type, detail});
    }

    std::unique_ptr<engine::KeyValueStore> store;
    GameContent content;
    std::vector<Raised> raised;
    std::vector<std::string> log;
    engine::Log::SinkId sink{};
};

TEST_F(SceneFlowTest, FirstLaunchLoadsTheMainMenuOnceAndTheLoaderLeavesAfterOneSecond) {
    Boot();
    EXPECT_EQ(raised.back().type, EventTypes::LevelStart) << "the menu is started like a level";
    EXPECT_EQ(Last(EventTypes::LevelLoaded)->detail, "MainMenuScene");
    EXPECT_TRUE(Logged("Create level List"));
    EXPECT_FALSE(GamePrefs::Store().HasKey("Level"));
    std::vector<int> order;
    std::string error;
    ASSERT_TRUE(DecodeLevelList(GamePrefs::Store().GetString("LevelList"), order, error));
    ASSERT_EQ(order.size(), content.levelCatalogue->scenes.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));

    // Boot's steps had no length, so this is also the game time at which the menu was loaded.
    const double loaded = engine::Time::time();
    Run(1.2);
    ASSERT_EQ(Count(EventTypes::LoadSceneFinish), 1);
    // The loader's second can end partway through a frame, hence a tolerance of two frames.
    EXPECT_NEAR(Last(EventTypes::LoadSceneFinish)->time - loaded, 1.0, 2 * kFrame);
    EXPECT_EQ(engine::SceneManager::GetSceneByName(kLevelLoaderSceneName), nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByName(kMainMenuSceneName), nullptr);
}

TEST_F(SceneFlowTest, LevelsFollowTheStoredLevelAndARestartReplaysTheSameScene) {
    store = std::make_unique<engine::MemoryStore>();
    store->SetInt("Level", 1);
    engine::AssetReport report;
    std::optional<Zavo::Managers::LevelManager> shipped = Zavo::Managers::LoadLevelManager(report);
    // At least three scenes are needed, because entries 1 and 2 are swapped below.
    ASSERT_TRUE(shipped && shipped->scenes.size() >= 3) << report.Text();
    std::vector<int> order(shipped->scenes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::swap(order[1], order[2]);  // of the right size, so the first pass keeps it
    // The order is now 0, 2, 1, ...: entry 1 is scene index 2, which is Level3, and entry 2 is
    // index 1, which is Level2.
    store->SetString("LevelList", EncodeLevelList(order));
    Boot();
    // Lets the loader's second run out, so that its scene is gone before the next load is asked
    // for.
    Run(1.1);
    // Tells the next load to bring a level; the first load of the launch brought the menu.
    MainManager::Instance()->SceneLoadCheck->NextLoadSceneType = LoadSceneType::LevelScene;
    Raise(EventTypes::LevelRestart);  // as the loading panel raises it after the play button
    Run(0.2);
    EXPECT_EQ(Last(EventTypes::LevelLoaded)->detail, "LevelScene");
    EXPECT_EQ(LoadedLevel(), "Level3") << "entry 1 of the stored order";
    EXPECT_TRUE(Logged("Initalized Level: Level3"));
    EXPECT_EQ(engine::SceneManager::GetSceneByName(kMainMenuSceneName), nullptr);

    // Kept for comparing addresses only, since the restart unloads the level it belongs to.
    GameClassesReferences* first = GameClassesReferences::Instance.Get();
    Run(1);
    Raise(EventTypes::LevelRestart);
    Run(0.2);
    EXPECT_EQ(LoadedLevel(), "Level3");
    EXPECT_NE(GameClassesReferences::Instance.Get(), first) << "a fresh instance of the level";
    // The 0.2 seconds since the restart are within the loader's second, so its scene still counts.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 3) << "manager, loader and one level";

    Run(1);
    // Success must come before the finish: it stores the next "Level", and the load started by
    // LevelFinish picks its scene from that value.
    Raise(EventTypes::LevelSuccess);
    EXPECT_EQ(GamePrefs::Store().GetInt("Level", 0), 2);
    Raise(EventTypes::LevelFinish);
    Run(0.2);
    EXPECT_EQ(LoadedLevel(), "Level2") << "entry 2 of the stored order";
}

TEST_F(SceneFlowTest, TheLoaderWaitsOnGameTimeButASlowLoadStillArrives) {
    Boot();
    Run(1.1);
    MainManager::Instance()->SceneLoadCheck->NextLoadSceneType = LoadSceneType::LevelScene;
    // Frames go on but game time stands still, which separates the load, which needs frames, from
    // the loader's timer, which needs game time.
    engine::Time::SetTimeScale(0);
    Raise(EventTypes::LevelRestart);
    Run(3);
    EXPECT_EQ(Count(EventTypes::LoadSceneFinish), 1) << "only the menu's";
    EXPECT_EQ(Last(EventTypes::LevelLoaded)->detail, "LevelScene") << "loads need no game time";
    engine::Time::SetTimeScale(1);
    // The timer has not moved during the stop, so the loader now needs its full second.
    Run(1.1);
    EXPECT_EQ(Count(EventTypes::LoadSceneFinish), 2);

    // Long frames: the loader's second is over (its scene gone) before the level has loaded.
    const int loadedBefore = Count(EventTypes::LevelLoaded);
    Raise(EventTypes::LevelRestart);
    // Three frames of 2 seconds are more than enough for the timer but too few frames for the load
    // to complete.
    for (int frame = 0; frame < 3; ++frame) engine::Engine::Step(2.0);
    EXPECT_EQ(Count(EventTypes::LoadSceneFinish), 3);
    EXPECT_EQ(Count(EventTypes::LevelLoaded), loadedBefore) << "not loaded yet";
    Run(0.2);
    // The level's late arrival must not raise a second finish for the same load.
    EXPECT_EQ(Count(EventTypes::LoadSceneFinish), 3);
    EXPECT_EQ(Count(EventTypes::LevelLoaded), loadedBefore + 1);
    // No win was raised in this test, so "Level" is still absent and the first entry is played.
    EXPECT_EQ(LoadedLevel(), "Level1");
}

TEST_F(SceneFlowTest, ALevelAskedForIsReplayedUntilWonThenTheCatalogueGoesOn) {
    automation::AutomationOptions options;
    // Counted from 1, as in the scene names: 4 asks for Level4.
    options.level = 4;
    Boot(options);
    EXPECT_EQ(Last(EventTypes::LevelLoaded)->detail, "LevelScene") << "no menu";
    EXPECT_EQ(LoadedLevel(), "Level4");
    Run(1.1);
    Raise(EventTypes::LevelRestart);
    Run(0.2);
    EXPECT_EQ(LoadedLevel(), "Level4");
    Run(1);
    Raise(EventTypes::LevelSuccess);
    Raise(EventTypes::LevelFinish);
    Run(0.2);
    // The win took "Level" from 0 to 1, and entry 1 of the fresh order is Level2. The level asked
    // for does not move the catalogue's own position, or Level5 would follow.
    EXPECT_EQ(LoadedLevel(), "Level2") << "\"Level\" is 1 now";
}

}  // namespace

namespace {

TEST_F(SceneFlowTest, ALevelNoPlayReachesReadsAsTheFirstLevelWithOneLineAndStaysSaved) {
    // The largest int, a value just below it, and a negative one.
    for (int saved : {2147483647, 2147483641, -3}) {
        SCOPED_TRACE(saved);
        // The line is given once per saved value, so without this reset the second and third
        // rounds would find none.
        SavedValues::ResetReportedForTests();
        log.clear();
        // Boot waits for the first LevelLoaded and expects exactly one, so records of the round
        // before would end its wait at once.
        raised.clear();
        store = std::make_unique<engine::MemoryStore>();
        store->SetInt("Level", saved);
        Boot();
        Run(1.1);
        MainManager::Instance()->SceneLoadCheck->NextLoadSceneType = LoadSceneType::LevelScene;
        Raise(EventTypes::LevelRestart);
        Run(0.3);
        EXPECT_EQ(LoadedLevel(), "Level1");
        int lines = 0;
        // A position of 0 means that the line begins with this text.
        for (const std::string& line : log) lines += line.find("Saved value 'Level'") == 0;
        EXPECT_EQ(lines, 1) << "reported once";
        EXPECT_EQ(GamePrefs::Store().GetInt("Level", 0), saved) << "nothing is written over it";
        // TearDown runs once, after the whole loop, so each round takes down its own scenes and
        // engine before the next Boot.
        engine::SceneManager::Reset();
        engine::Engine::Reset();
    }
    // Adding to the largest int would overflow, and the remainder of a negative number is negative
    // in C++, so the index is checked for staying at 0 or above.
    EXPECT_GE(DataManager::LevelIndexFor(2147483647, 12), 0);
}

}  // namespace
