#pragma once
// The service hub: the one object through which every part reaches the managers.
//
//   auto* bus = Zavo::Managers::MainManager::Instance()->EventManager();
//
// It lives in the manager scene. When its component is created it takes the editor game
// settings, sets the frame loop to 60 frames per second without vertical sync and runs the
// start-up sequence (Initialize), which acts once per process and ends by loading
// "LevelLoaderScene" additively. The hub owns the event bus; the managers it refers to are
// authored by the manager scene's builder through the Set... operations before the scene goes live.
// The hub owns the bus and the remote-config object; it only refers to everything else.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "game/app/EditorGameSettings.h"
#include "game/app/ManagerRef.h"
#include "game/app/ManagerTypes.h"
#include "game/app/MenuStartup.h"
#include "game/app/SceneSingleton.h"
#include "game/events/EventManager.h"

namespace Zavo::Managers {

class MainManager : public Zavo::Utility::SceneSingleton<MainManager> {
public:
    MainManager();
    ~MainManager() override;

    void OnCreated() override;

    void Initialize();
    // Waits one second of game time, then unloads the named scene.
    void UnloadScene(std::string sceneName);

    // Read-only properties.
    ::Zavo::Managers::GameManager* GameManager() const { return gameManager.Get(); }
    ::CurrencyManager* CurrencyManager() const { return currencyManager.Get(); }
    ::CurrencyDropManager* CurrencyDropManager() const { return currencyDropManager.Get(); }
    Events::EventManager* EventManager() const { return eventManager.get(); }
    ::AssetManager* AssetManager() const { return assetManager.Get(); }
    ::ShopManager* ShopManager() const { return shopManager.Get(); }
    ::Zavo::Managers::SDKManager* SdkManager() const { return sdkManager.Get(); }
    ::Zavo::Managers::SettingsManager* SettingsManager() const { return settingsManager.Get(); }
    ::Zavo::Utility::RemoteConfigManager* RemoteConfigManager() const {
        return remoteConfigManager.get();
    }
    // The authored settings, else the ones loaded from the "Managers" folder at creation.
    const ::EditorGameSettings* EditorGameSettings() const;
    ::Zavo::Managers::Pool::PoolingManager* PoolingManager() const { return poolingManager.Get(); }
    ::Zavo::Managers::AudioManager* AudioManager() const { return audioManager.Get(); }

    // Readable and writable.
    ::MenuManager* MenuManager() const { return menuManager.Get(); }
    template <class U>
    void SetMenuManager(U* manager) {
        menuManager.Set(manager);
        menuStartup.Set(static_cast<MenuStartup*>(manager));
    }
    // Start-up step 3 sets MenuManager to the menu manager among the loaded scenes' active
    // components. The hub only knows the type by name, so the menus give the look-up, once,
    // before the manager scene goes live (it stays for the process):
    //   MainManager::FindMenuManagerAs<MenuManager>();
    // Without it step 3 finds nothing and MenuManager stays as authored.
    template <class TMenu>
    static void FindMenuManagerAs() {
        menuManagerLookup = [](MainManager& hub) {
            hub.SetMenuManager(engine::SceneManager::FindComponent<TMenu>());
        };
    }
    using MenuManagerLookup = void (*)(MainManager& hub);
    static void SetMenuManagerLookup(MenuManagerLookup lookup) { menuManagerLookup = lookup; }
    const std::string& LastLoadedScene() const { return lastLoadedScene; }
    void SetLastLoadedScene(std::string path) { lastLoadedScene = std::move(path); }
    engine::Node* LastLoadedSceneTemplate() const { return lastLoadedSceneTemplate.Get(); }
    void SetLastLoadedSceneTemplate(engine::Node* node) { lastLoadedSceneTemplate = node; }

    // Authoring, by the manager scene's builder.
    void SetEditorGameSettings(const ::EditorGameSettings* settings) {
        editorGameSettings = settings;
    }
    template <class U>
    void SetGameManager(U* m) {
        gameManager.Set(m);
    }
    template <class U>
    void SetInputManager(U* m) {
        inputManager.Set(m);
    }
    template <class U>
    void SetCurrencyManager(U* m) {
        currencyManager.Set(m);
    }
    template <class U>
    void SetAssetManager(U* m) {
        assetManager.Set(m);
    }
    template <class U>
    void SetShopManager(U* m) {
        shopManager.Set(m);
    }
    template <class U>
    void SetSdkManager(U* m) {
        sdkManager.Set(m);
    }
    template <class U>
    void SetSettingsManager(U* m) {
        settingsManager.Set(m);
    }
    template <class U>
    void SetPoolingManager(U* m) {
        poolingManager.Set(m);
    }
    template <class U>
    void SetAudioManager(U* m) {
        audioManager.Set(m);
    }
    template <class U>
    void SetCurrencyDropManager(U* m) {
        currencyDropManager.Set(m);
    }
    template <class U>
    void SetUtilityManager(U* m) {
        utilityManager.Set(m);
    }

    bool isStartupDone() const { return startupDone; }
    // Tests and tools that boot the game more than once in a process.
    static void ResetStartupForTests() { startupDone = false; }

    // Used directly, as authored public references.
    ManagerRef<::SceneLoadCheck> SceneLoadCheck;
    ManagerRef<::DataManager> DataManager;
    ManagerRef<::WinRewardedController> WinRewardedController;

private:
    engine::Routine UnloadAfterOneSecond(std::string sceneName);

    const ::EditorGameSettings* editorGameSettings = nullptr;
    ManagerRef<::Zavo::Managers::GameManager> gameManager;
    ManagerRef<::Zavo::Managers::InputManager> inputManager;
    ManagerRef<MenuStartup> menuStartup;  // the menu manager, as the start-up sees it
    ManagerRef<::CurrencyManager> currencyManager;
    ManagerRef<::AssetManager> assetManager;
    ManagerRef<::ShopManager> shopManager;
    ManagerRef<::Zavo::Managers::SDKManager> sdkManager;
    ManagerRef<::Zavo::Managers::SettingsManager> settingsManager;
    ManagerRef<::Zavo::Managers::Pool::PoolingManager> poolingManager;
    ManagerRef<::Zavo::Managers::AudioManager> audioManager;
    ManagerRef<::CurrencyDropManager> currencyDropManager;
    ManagerRef<::MenuManager> menuManager;
    std::unique_ptr<Events::EventManager> eventManager;
    ManagerRef<::UtilityManager> utilityManager;
    std::unique_ptr<::Zavo::Utility::RemoteConfigManager> remoteConfigManager;  // made with the hub
    std::string lastLoadedScene;
    engine::Ref<engine::Node> lastLoadedSceneTemplate;

    // Settings read from the "Managers" folder when none were authored.
    std::optional<::EditorGameSettings> loadedSettings;

    static inline bool startupDone = false;  // the start-up sequence acts once per process
    static inline MenuManagerLookup menuManagerLookup = nullptr;  // given by the menus
};

}  // namespace Zavo::Managers
