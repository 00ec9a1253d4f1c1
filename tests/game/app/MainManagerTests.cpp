#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "engine/core/Time.h"
#include "engine/storage/MemoryStore.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/EventRunner.h"

namespace app_test {
namespace {

using Zavo::Managers::MainManager;
using namespace Zavo::Managers::Events;

class MainManagerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Start-up runs once, and that state outlives a single hub, so it is cleared for each
        // test.
        MainManager::ResetStartupForTests();
        GamePrefs::Use(std::make_unique<engine::MemoryStore>());
        engine::SceneManager::Register("LevelLoaderScene", "Scenes/LevelLoaderScene",
                                       [this](engine::Scene&) { ++loaderBuilds; });
        settings.failPanelAppearTime = 0.5f;
    }
    MainManager* LoadHub() {
        // The callback stores the hub in the fixture and hands it the fixture's settings by
        // pointer, so a test can compare addresses.
        engine::Scene* scene = LoadScene("ManagerScene", [this](engine::Scene& s) {
            hub = s.CreateNode("MainManager")->AddComponent<MainManager>();
            hub->SetEditorGameSettings(&settings);
        });
        EXPECT_NE(scene, nullptr);
        return hub;
    }

    MainManager* hub = nullptr;
    EditorGameSettings settings;
    int loaderBuilds = 0;
};

TEST_F(MainManagerTest, CreationSetsTheLoopAndRunsStartUpOnce) {
    // Starts from values other than the expected ones, so 60 and 0 can only have been set by the
    // hub.
    engine::Time::SetTargetFrameRate(30);
    engine::Time::SetVSyncCount(1);
    LoadHub();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(engine::Time::vSyncCount(), 0);
    ASSERT_NE(hub->EventManager(), nullptr);
    EXPECT_TRUE(hub->EventManager()->isInitialized());
    EXPECT_EQ(hub->EditorGameSettings(), &settings);
    EXPECT_NE(hub->RemoteConfigManager(), nullptr);  // made with the hub
    EXPECT_EQ(MainManager::Instance(), hub);

    Frames(1);  // the loader scene completes in the frame after the request
    EXPECT_EQ(loaderBuilds, 1);
    ASSERT_NE(engine::SceneManager::GetSceneByName("LevelLoaderScene"), nullptr);

    EventManager* bus = hub->EventManager();
    // A second call must keep the same bus and request no second loader scene; the two frames give
    // such a request time to show up in the count.
    hub->Initialize();
    Frames(2);
    EXPECT_EQ(hub->EventManager(), bus);
    EXPECT_EQ(loaderBuilds, 1);
}

TEST_F(MainManagerTest, EventRunnerRaisesThroughTheHubsBus) {
    LoadHub();
    GamePrefs::Store().SetInt("Level", 7);
    std::vector<std::string> seen;
    // The hook is a plain function pointer with a void* context, so a static member does the
    // recording and gets the list through that pointer. Events without arguments pass null and log
    // only their name.
    struct Hook {
        static void Record(void* log, EventTypes type, const EventArgs* args) {
            std::string line(EventTypeName(type));
            if (args) args->AppendFields(line);
            static_cast<std::vector<std::string>*>(log)->push_back(line);
        }
    };
    EventManager::SetRaiseHook(&Hook::Record, &seen);
    EventRunner::LevelStart();
    EventRunner::LoadSceneStart(true);
    EventRunner::EarnCurrency(0, 10, false);
    EventRunner::ChangeVibMode(false);
    Vector3Args at(1, 2, 0);
    EventRunner::HoldStart(&at);
    EventRunner::LevelRestart();
    // The hook holds the address of a local list, so it is removed before that list goes away.
    EventManager::SetRaiseHook(nullptr, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "LevelStart value=7", "LoadSceneStart value=true",
                        "CurrencyEarned currencyId=0 changeAmount=10 addIncrementally=false",
                        "VibrationChange value=false", "OnHoldStart x=1 y=2 z=0", "LevelRestart"}));
}

TEST_F(MainManagerTest, LevelStartWithoutSavedLevelCarriesZero) {
    LoadHub();
    // Starts at -1, so the 0 expected below also proves that the handler ran.
    int value = -1;
    hub->EventManager()->Register(EventTypes::LevelStart,
                                  EventAction::Keyed(this, "level", [&](EventArgs* a) {
                                      value = static_cast<IntArgs*>(a)->value;
                                  }));
    EventRunner::LevelStart();
    EXPECT_EQ(value, 0);
}

TEST_F(MainManagerTest, UnloadSceneWaitsOneSecondOfGameTime) {
    LoadHub();
    LoadScene("Menu");
    hub->UnloadScene("Menu");
    // 59 frames of 1/60 second are about 0.98 seconds, just short of the wait. Three more pass the
    // full second and leave frames for the unload to finish.
    Frames(59);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Menu"), nullptr);
    Frames(3);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Menu"), nullptr);
}

TEST_F(MainManagerTest, WithoutAuthoredSettingsTheHubReadsTheManagersFolder) {
    // LoadHub is not used here because it would hand over the fixture's settings.
    LoadScene("ManagerScene", [this](engine::Scene& s) {
        hub = s.CreateNode("MainManager")->AddComponent<MainManager>();
    });
    ASSERT_NE(hub->EditorGameSettings(), nullptr);
    EXPECT_EQ(hub->EditorGameSettings()->controllerType, Zavo::Managers::ControllerType::None);
}

}  // namespace
}  // namespace app_test
