/*
 * Loads the game's data tables, registers the scene builders and assembles the manager scene
 * around one hub. LoadGameContent fills a GameContent and collects the problems it met;
 * RegisterGameScenes moves that content into one shared object, which the builders that need it
 * capture. BuildManagerScene later receives it and gives the hub raw pointers, either into the
 * shared content or into a component on the hub's own node.
 */
#include "game/content/ManagerScene.h"

#include <optional>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/app/MobileInputManager.h"
#include "game/app/ShopManager.h"
#include "game/app/UtilityManager.h"
#include "game/content/LevelScene.h"
#include "game/content/RewardManagers.h"
#include "game/content/Templates.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelInitializableCheck.h"
#include "game/input/InputControlBuild.h"
#include "game/input/InputManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelLoader.h"
#include "game/levels/SceneLoadCheck.h"
#include "game/levels/SceneUnloader.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticControllerZavo.h"
#include "game/services/PoolingManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/MainMenuBuilder.h"
#include "game/ui/MenuManager.h"

namespace {

// Owns the manager scene's plain managers and data assets; the hub only refers to them.
class ManagerSceneAssets : public engine::Component {
public:
    ShopManager shopManager;
    UtilityManager utilityManager;
    // Stays empty when the content brings its own settings.
    std::unique_ptr<Zavo::Managers::SettingsManager> defaultSettings;
    // Amounts change during play: each manager scene starts from the authored table.
    std::optional<CurrencyManager> currencyManager;
};

}  // namespace

void BuildManagerScene(engine::Scene& scene, const GameContent& content) {
    // Comes before anything here is built. LoadGameContent may already have made the same call, so
    // it has to bear being repeated.
    RegisterGameTemplates();

    // The UI comes first, so its components are live when the hub's start-up initialises it.
    BuildHud(scene);
    Zavo::Managers::MainManager::FindMenuManagerAs<MenuManager>();
    engine::Node* root = scene.CreateNode("MainManager");
    auto* hub = root->AddComponent<Zavo::Managers::MainManager>();
    // Sits on the hub's own node, so the raw pointers handed over below last as long as that node
    // does.
    auto* owned = root->AddComponent<ManagerSceneAssets>();
    if (content.editorSettings) hub->SetEditorGameSettings(content.editorSettings.get());
    hub->SetShopManager(&owned->shopManager);
    hub->SetUtilityManager(&owned->utilityManager);
    // A missing settings asset leaves every switch on, as a first launch would.
    if (!content.settings)
        owned->defaultSettings = std::make_unique<Zavo::Managers::SettingsManager>();
    // Settings from the content are passed on as the shared object itself, so a switch changed in
    // play is still changed if this scene is built again. The fallback belongs to this scene and
    // starts afresh with it.
    hub->SetSettingsManager(content.settings ? content.settings.get()
                                             : owned->defaultSettings.get());
    if (content.assetTable) hub->SetAssetManager(content.assetTable.get());
    if (content.currencies) {
        // The copy is made before its address is taken, because an empty optional holds nothing to
        // point at. Later changes touch only the copy, never the loaded table.
        owned->currencyManager = *content.currencies;
        hub->SetCurrencyManager(&*owned->currencyManager);
    }
    hub->SetSdkManager(root->CreateChild("SDKManager")->AddComponent<Zavo::Managers::SDKManager>());

    auto* data = root->CreateChild("DataManager")->AddComponent<DataManager>();
    data->Bind(content.assets);
    hub->DataManager.Set(data);

    auto* pool =
        root->CreateChild("PoolingManager")->AddComponent<Zavo::Managers::Pool::PoolingManager>();
    pool->SetPoolingData(content.poolTable);
    pool->SetPoolParent(root->CreateChild("Pool"));
    hub->SetPoolingManager(pool);

    // Without an audio table there is no audio manager node at all, and the hub is not given one.
    if (content.audioTable) {
        auto* audio =
            root->CreateChild("AudioManager")->AddComponent<Zavo::Managers::AudioManager>();
        audio->SetScriptableAudio(content.audioTable);
        hub->SetAudioManager(audio);
    }

    // LoadGameContent always supplies editor settings, so None applies only to a GameContent put
    // together some other way.
    const Zavo::Managers::ControllerType controls = content.editorSettings
                                                        ? content.editorSettings->controllerType
                                                        : Zavo::Managers::ControllerType::None;
    hub->SetInputManager(BuildInputManager(root, controls));
    hub->SetGameManager(
        root->CreateChild("GameManager")->AddComponent<Zavo::Managers::GameManager>());
    auto* loadCheck = root->CreateChild("SceneLoadCheck")->AddComponent<SceneLoadCheck>();
    // A level asked for on the command line skips the menu.
    if (content.directLevel) loadCheck->NextLoadSceneType = LoadSceneType::LevelScene;
    hub->SceneLoadCheck.Set(loadCheck);
    BuildRewardManagers(root, *hub);
    root->CreateChild("MobileInputManager")->AddComponent<MobileInputManager>();
    // Here rather than made on first use, which would put it in whatever scene is active then.
    root->CreateChild("HapticControllerZavo")->AddComponent<Zavo::Utility::HapticControllerZavo>();
}

// Each table is loaded with a fresh report, so a failure in one neither stops the others nor mixes
// with their messages. A table that fails usually leaves its pointer empty, which the scene
// builder checks for settings, assets, currencies and audio; the editor settings get defaults
// instead.
GameContent LoadGameContent(std::vector<engine::AssetReport>& reports) {
    GameContent content;
    content.assets = GameplayAssets::Load(reports);
    // Passes on only reports that contain problems. The report is moved from, so this has to be
    // the last use of it in each block.
    auto keep = [&](engine::AssetReport& report) {
        if (!report.problems().empty()) reports.push_back(std::move(report));
    };
    {
        engine::AssetReport report;
        if (auto table = Zavo::Managers::Pool::LoadScriptablePooling(report))
            content.poolTable =
                std::make_shared<const Zavo::Managers::Pool::ScriptablePooling>(std::move(*table));
        keep(report);
    }
    {
        // A broken file is reported here; the defaults (start at once) keep the game playable.
        engine::AssetReport report;
        auto settings = LoadEditorGameSettings(report);
        content.editorSettings =
            std::make_shared<const EditorGameSettings>(settings ? *settings : EditorGameSettings{});
        keep(report);
    }
    {
        engine::AssetReport report;
        if (auto settings = Zavo::Managers::LoadSettingsManager(report))
            content.settings = std::make_shared<Zavo::Managers::SettingsManager>(*settings);
        keep(report);
    }
    {
        engine::AssetReport report;
        // The music waits for the audio manager's second frame: the first frame does not wait
        // for seconds of sound that sound only after the player's first touch.
        content.audioTable = Zavo::Managers::Audio::LoadScriptableAudio(
            report, Zavo::Managers::Audio::MusicDecode::Later);
        keep(report);
    }
    {
        engine::AssetReport report;
        if (auto currencies = LoadCurrencyManager(report))
            content.currencies = std::make_shared<const CurrencyManager>(std::move(*currencies));
        keep(report);
    }
    {
        engine::AssetReport report;
        if (auto catalogue = Zavo::Managers::LoadLevelManager(report))
            content.levelCatalogue =
                std::make_shared<Zavo::Managers::LevelManager>(std::move(*catalogue));
        keep(report);
    }
    {
        engine::AssetReport report;
        if (auto table = LoadAssetManager(report)) {
            // A name the registry lacks would only show as nothing built, deep in some panel.
            RegisterGameTemplates();
            // Done before the table is moved from on the next line. Missing names are only
            // reported: the table is still used, so its other entries keep working.
            ReportMissingTemplates(*table, engine::TemplateRegistry::Shared(), report);
            content.assetTable = std::make_shared<AssetManager>(std::move(*table));
        }
        keep(report);
    }
    return content;
}

namespace {

// Level scenes by file name; the catalogue names them by path. A catalogue entry whose file is
// missing or was refused is dropped with one line, so the rest of the game still plays.
void RegisterLevelScenes(const std::shared_ptr<const GameContent>& shared) {
    const GameplayAssets& assets = *shared->assets;
    // Levels and names pair up by index, and the shorter list sets the end: 3 levels with 2 names
    // register 2 scenes.
    for (size_t i = 0; i < assets.levels.size() && i < assets.levelNames.size(); ++i) {
        const std::string& name = assets.levelNames[i];
        // Points into the vector inside the shared content. The builder below captures `shared`
        // next to it, which keeps the level alive for as long as the builder exists; the vector
        // must not change size after this.
        const LevelData* level = &assets.levels[i];
        engine::SceneManager::Register(
            name, kLevelScenesFolder + name,
            [shared, name, level](engine::Scene& s) { BuildLevelSceneFor(s, name, *level); });
    }
    // An empty scene name means the direct level has no registered scene to reuse, so it gets one
    // of its own. Otherwise the name given is used further down.
    if (shared->directLevel && shared->directLevelScene.empty()) {
        const LevelData* level = shared->directLevel.get();
        engine::SceneManager::Register(kLevelFileSceneName, kLevelFileScenePath,
                                       [shared, level](engine::Scene& s) {
                                           BuildLevelSceneFor(s, kLevelFileSceneName, *level);
                                       });
    }
    // The filter must follow the registrations above, since it asks the scene manager which paths
    // exist. Kept entries stay in their order.
    Zavo::Managers::LevelManager& catalogue = *shared->levelCatalogue;
    std::vector<Zavo::Utility::SceneReference> playable;
    for (const Zavo::Utility::SceneReference& scene : catalogue.scenes) {
        if (engine::SceneManager::IsRegistered(scene.ScenePath()))
            playable.push_back(scene);
        else
            engine::Log::Error("LevelManager.json: level scene '" + scene.ScenePath() +
                               "' has no level file that loaded; skipped");
    }
    // The content is const, but this pointer leads to a changeable LevelManager, the same one the
    // level loader scene is given. The shortened list therefore reaches the loader without being
    // passed on.
    catalogue.scenes = std::move(playable);
    if (shared->directLevel) {
        catalogue.playFirst = Zavo::Utility::SceneReference(shared->directLevelScene.empty()
                                                                ? std::string(kLevelFileScenePath)
                                                                : shared->directLevelScene);
        // Read once, here at registration; progress saved later does not change it.
        catalogue.playFirstWhileLevel = GamePrefs::SavedLevel();
    }
}

}  // namespace

void RegisterGameScenes(GameContent content) {
    // One copy for all builders: each lambda that captures it shares ownership, so the raw
    // pointers taken from it stay valid while that lambda lives.
    auto shared = std::make_shared<const GameContent>(std::move(content));
    engine::SceneManager::Register(kEmptySceneName, "Scenes/EmptyScene", [](engine::Scene& s) {
        s.CreateNode("SceneUnloader")->AddComponent<Zavo::Managers::Scene::SceneUnloader>();
    });
    engine::SceneManager::Register(kManagerSceneName, "Scenes/ManagerScene",
                                   [shared](engine::Scene& s) { BuildManagerScene(s, *shared); });
    engine::SceneManager::Register(
        kLevelLoaderSceneName, "Scenes/LevelLoaderScene", [shared](engine::Scene& s) {
            auto* loader =
                s.CreateNode("LevelLoader")->AddComponent<Zavo::Managers::Scene::LevelLoader>();
            // Every loader scene gets this same catalogue object, so changes made to it carry over
            // from one loader scene to the next.
            loader->levelManager = shared->levelCatalogue.get();
        });
    engine::SceneManager::Register(kMainMenuSceneName, kMainMenuScenePath,
                                   [](engine::Scene& s) { BuildMainMenuScene(s); });
    // Also trims the catalogue, so loader scenes built after this function returns see only levels
    // that can be opened.
    RegisterLevelScenes(shared);
}
