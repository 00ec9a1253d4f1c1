#include "game/app/MainManager.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/WinRewardedController.h"
#include "game/gameplay/DataManager.h"
#include "game/input/InputManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/SceneLoadCheck.h"
#include "game/services/AssetManager.h"
#include "game/services/AudioManager.h"
#include "game/services/PoolingManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/SDKManager.h"
#include "game/services/SettingsManager.h"

namespace Zavo::Managers {

MainManager::MainManager()
    : remoteConfigManager(std::make_unique<::Zavo::Utility::RemoteConfigManager>()) {}
MainManager::~MainManager() = default;

void MainManager::OnCreated() {
    if (!editorGameSettings) {
        // Without authored settings the hub reads them itself; a broken or missing file is
        // reported once and the defaults (start at once, no panel delay) keep the game playable.
        engine::AssetReport report;
        loadedSettings = LoadEditorGameSettings(report);
        if (!loadedSettings) {
            report.Log();
            engine::Log::Error("EditorGameSettings not loaded; using defaults");
            loadedSettings.emplace();
        }
    }
    engine::Time::SetTargetFrameRate(60);
    engine::Time::SetVSyncCount(0);
    Initialize();
}

const ::EditorGameSettings* MainManager::EditorGameSettings() const {
    if (editorGameSettings) return editorGameSettings;
    return loadedSettings ? &*loadedSettings : nullptr;
}

void MainManager::Initialize() {
    if (startupDone) return;
    startupDone = true;

    // Steps whose manager is not part of the game yet are marked; the order is the contract,
    // since it fixes the order of every manager's bus handlers.
    // 1. the asset table.
    if (::AssetManager* assets = assetManager.Get()) assets->Initialize();
    // 2. the event bus.
    eventManager = std::make_unique<Events::EventManager>();
    eventManager->Initialize();
    // 3. the menu manager, found in the loaded scenes through the menus' own look-up.
    if (menuManagerLookup) menuManagerLookup(*this);
    // 4. currencies: amounts from the store; their bus handlers go before every counter's.
    if (::CurrencyManager* currencies = currencyManager.Get()) currencies->Initialize();
    // 5. gameplay data: the ring colour table.
    if (::DataManager* data = DataManager.Get()) data->Initialize();
    // 6. settings: the switches from the store; raises VibrationChange.
    if (::Zavo::Managers::SettingsManager* settings = settingsManager.Get()) settings->Initialize();
    // 7. menus: the HUD and every initialisable component below the menu manager.
    if (MenuStartup* menus = menuStartup.Get()) menus->Initialize();
    // 8. analytics hooks.
    if (SDKManager* sdk = sdkManager.Get()) sdk->Initialize();
    // 9. the object pool: fills its queues, resets at every end of level.
    if (Pool::PoolingManager* pool = poolingManager.Get()) pool->Initialize();
    // 10. audio: sources, start volumes, muffled music.
    if (::Zavo::Managers::AudioManager* audio = audioManager.Get()) audio->Initialize();
    // 11. level progression: advances "Level", reloads the loader at each level end.
    if (Zavo::Managers::GameManager* game = gameManager.Get()) game->Initialize();
    // 12. input: the control scheme is prepared and takes presses.
    if (InputManager* input = inputManager.Get()) input->Initialize();
    // 13. next-load switch: the main menu's play button turns it to levels.
    if (::SceneLoadCheck* check = SceneLoadCheck.Get()) check->Initialize();
    // 14. win reward: PreLevelSuccess starts the info card, the coin burst and LevelSuccess.
    if (::WinRewardedController* reward = WinRewardedController.Get()) reward->Initialize();
    // 15. the level loader, live from the next frame.
    engine::SceneManager::LoadScene("LevelLoaderScene", engine::LoadSceneMode::Additive);
}

void MainManager::UnloadScene(std::string sceneName) {
    StartRoutine(UnloadAfterOneSecond(std::move(sceneName)));
}

engine::Routine MainManager::UnloadAfterOneSecond(std::string sceneName) {
    co_await engine::WaitForSeconds(1);
    engine::SceneManager::UnloadSceneAsync(sceneName);
}

}  // namespace Zavo::Managers
