#include "game/content/ManagerScene.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/app/MainManager.h"
#include "game/app/MobileInputManager.h"
#include "game/app/ShopManager.h"
#include "game/app/UtilityManager.h"
#include "game/content/LevelScene.h"
#include "game/content/ManagerSceneLoaders.h"
#include "game/content/Templates.h"
#include "game/gameplay/DataManager.h"
#include "game/services/PoolingManager.h"
#include "game/services/ScriptablePooling.h"

namespace {

// Owns the manager scene's plain managers and data assets; the hub only refers to them.
class ManagerSceneAssets : public engine::Component {
public:
    ShopManager shopManager;
    UtilityManager utilityManager;
};

}  // namespace

void BuildManagerScene(engine::Scene& scene, const GameContent& content) {
    RegisterPuzzleTemplates();

    engine::Node* root = scene.CreateNode("MainManager");
    auto* hub = root->AddComponent<Zavo::Managers::MainManager>();
    auto* owned = root->AddComponent<ManagerSceneAssets>();
    hub->SetShopManager(&owned->shopManager);
    hub->SetUtilityManager(&owned->utilityManager);

    auto* data = root->CreateChild("DataManager")->AddComponent<DataManager>();
    data->Bind(content.assets);
    if (content.directLevel) data->LevelDatas = {content.directLevel.get()};
    hub->DataManager.Set(data);

    auto* pool = root->CreateChild("PoolingManager")->AddComponent<Zavo::Managers::Pool::PoolingManager>();
    pool->SetPoolingData(content.poolTable);
    pool->SetPoolParent(root->CreateChild("Pool"));
    hub->SetPoolingManager(pool);

    root->CreateChild("MobileInputManager")->AddComponent<MobileInputManager>();
}

void RegisterGameScenes(GameContent content) {
    auto shared = std::make_shared<const GameContent>(std::move(content));
    engine::SceneManager::Register(kEmptySceneName, "Scenes/EmptyScene", [](engine::Scene& s) {
        s.CreateNode("SceneUnloader")->AddComponent<EmptySceneStart>();
    });
    engine::SceneManager::Register(kManagerSceneName, "Scenes/ManagerScene",
                                   [shared](engine::Scene& s) { BuildManagerScene(s, *shared); });
    engine::SceneManager::Register(kLevelLoaderSceneName, "Scenes/LevelLoaderScene",
                                   [](engine::Scene& s) {
                                       s.CreateNode("LevelLoader")->AddComponent<LevelSceneLoader>();
                                   });
    // The level scene reads its level from the hub's DataManager; `shared` keeps it alive.
    engine::SceneManager::Register(kLevelSceneName, "Scenes/LevelScene",
                                   [shared](engine::Scene& s) {
                                       (void)shared;
                                       BuildLevelScene(s);
                                   });
}
