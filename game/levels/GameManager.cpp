/*
 * Reacts to level events from the hub's event bus. A loaded level updates the counts, then begins
 * at once or on the first hold; a win advances the saved level and, when due, stores a new order;
 * a finish or restart brings in the loader scene. The counts kept from the last load decide when
 * an order is rebuilt and what goes into it, so LevelLoaded has to come before LevelSuccess.
 */
#include "game/levels/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/app/ZavoBehaviour.h"
#include "game/events/EventRunner.h"
#include "game/gameplay/LevelInitializableCheck.h"
#include "game/levels/SceneNames.h"

namespace Zavo::Managers {

using namespace Events;

namespace {
EventManager* Bus() {
    MainManager* hub = MainManager::Instance();
    return hub ? hub->EventManager() : nullptr;
}
}  // namespace

void GameManager::Initialize() {
    EventManager* bus = Bus();
    if (!bus) return;
    bus->Register(EventTypes::LevelRestart, EventAction::Bind<&GameManager::LoadLevel>(this));
    bus->Register(EventTypes::LevelFinish, EventAction::Bind<&GameManager::LoadLevel>(this));
    bus->Register(EventTypes::LevelSuccess, EventAction::Bind<&GameManager::LevelSuccess>(this));
    bus->Register(EventTypes::LevelLoaded, EventAction::Bind<&GameManager::LevelLoaded>(this));
}

void GameManager::LevelLoaded(EventArgs* args) {
    MainManager* hub = MainManager::Instance();
    // Args of another type leave the counts as they were, yet the level is still started below.
    if (auto* loaded = dynamic_cast<LevelLoadedArgs*>(args)) {
        if (!loaded->useManagerSceneLightSettings && hub)
            if (engine::Scene* scene = engine::SceneManager::GetSceneByPath(hub->LastLoadedScene()))
                engine::SceneManager::SetActiveScene(scene);
        tutorialLevelCount = loaded->tutorialLevelCount;
        totalLevelCount = loaded->totalLevelCount;
        shuffle = loaded->shuffle;
        if (auto* check = engine::SceneManager::FindComponent<LevelInitializableCheck>())
            check->LevelInitialized();
    }
    Game::ZavoBehaviour::Initialize();
    const ::EditorGameSettings* settings = hub ? hub->EditorGameSettings() : nullptr;
    // Without settings, or with no controller, there is no hold to wait for, so the level starts
    // immediately.
    if (!settings || settings->controllerType == ControllerType::None) {
        EventRunner::LevelStart();
    } else if (EventManager* bus = Bus()) {
        bus->Register(EventTypes::OnHoldStart, EventAction::Bind<&GameManager::StartGame>(this));
    }
}

void GameManager::StartGame(EventArgs*) {
    EventRunner::LevelStart();
    // Unregistered so that later holds in the same level do not raise LevelStart again.
    if (EventManager* bus = Bus())
        bus->Unregister(EventTypes::OnHoldStart, EventAction::Bind<&GameManager::StartGame>(this));
}

void GameManager::LoadLevel(EventArgs*) {
    // Additive, so the manager scene and its handlers stay loaded.
    engine::SceneManager::LoadScene(kLevelLoaderSceneName, engine::LoadSceneMode::Additive);
}

// With 8 levels in total and 5 entries left after dropping 3 tutorials, level 13 rebuilds, as (13
// - 8) % 5 is 0, while 14 does not. The check on entries also keeps the remainder from dividing by
// 0.
bool GameManager::RebuildsAt(int level, int entries, int totalLevelCount) {
    if (entries <= 0) return false;
    if (level == entries) return true;
    return level >= 1 && (level - totalLevelCount) % entries == 0;
}

void GameManager::LevelSuccess(EventArgs*) {
    engine::KeyValueStore& store = GamePrefs::Store();
    // The new level and a rebuilt order land together: a kill between them cannot leave one.
    engine::KeyValueStore::Batch batch(store);
    const int level = GamePrefs::SavedLevel() + 1;
    GamePrefs::SaveLevel(level);
    std::vector<int> order;
    std::string error;
    if (!DecodeLevelList(store.GetString("LevelList"), order, error)) {
        // Rebuilt now rather than at a count the broken order cannot give.
        engine::Log::Error("saved \"LevelList\" is unreadable (" + error +
                           "); making a new level order");
        order.clear();
    }
    // An empty order, whether unreadable or stored empty, skips the count check and is rebuilt on
    // this win. Otherwise a win in mid-order saves only the new level.
    if (!order.empty() && !RebuildsAt(level, static_cast<int>(order.size()), totalLevelCount))
        return;
    Scene::LevelList rebuilt = CreateLevelList();
    Scene::DropTutorialsAndShuffle(rebuilt.levels, tutorialLevelCount, shuffle);
    store.SetString("LevelList", EncodeLevelList(rebuilt.levels));
}

Scene::LevelList GameManager::CreateLevelList() const {
    Scene::LevelList list;
    // Always the full range, so a total of 4 gives 0, 1, 2, 3; tutorials are dropped by the
    // caller.
    for (int i = 0; i < totalLevelCount; ++i) list.levels.push_back(i);
    return list;
}

}  // namespace Zavo::Managers
