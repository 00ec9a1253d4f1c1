#include "game/content/RewardManagers.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/app/MainManager.h"
#include "game/economy/CoinParticleLanding.h"
#include "game/economy/CurrencyDropManager.h"
#include "game/economy/WinRewardedController.h"
#include "game/ui/GamePanel.h"
#include "game/ui/MenuManager.h"
#include "game/ui/UiTheme.h"

namespace {

// Out of the win card's middle (it sits 180 units above the screen's centre) into the counter;
// every coin is down within 0.8 s, so the ten payments end before LevelSuccess.
engine::ui::UiParticleBurst* BuildCoinBurst(engine::Node* hudFrame) {
    engine::Node* node = engine::ui::CreateUiNode(hudFrame, "CoinParticle");
    node->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 180},
                                                           {10, 10});
    auto* burst = node->AddComponent<engine::ui::UiParticleBurst>(kWinCoinCount);
    engine::ui::UiParticleSettings coins;
    coins.sprites = {"coin"};
    coins.colorA = UiTheme::kGold;
    coins.colorB = UiTheme::kGoldDeep;
    coins.delay = {0, 0.25f};
    coins.duration = {0.45f, 0.55f};
    coins.size = {70, 86};
    coins.bend = {0.2f, 0.5f};
    burst->SetSettings(coins);
    // Game time: the settings panel's pause holds the coins with the rest of the reward.
    burst->SetTimeMode(engine::TimeMode::Game);
    return burst;
}

}  // namespace

void BuildRewardManagers(engine::Node* root, Zavo::Managers::MainManager& hub) {
    auto* reward =
        root->CreateChild("WinRewardedController")->AddComponent<WinRewardedController>();
    hub.WinRewardedController.Set(reward);
    hub.SetCurrencyDropManager(
        root->CreateChild("CurrencyDropManager")->AddComponent<CurrencyDropManager>());

    // The scene is not live yet: its HUD is found among inactive nodes too.
    ::MenuManager* menus =
        root->scene() ? root->scene()->FindComponent<::MenuManager>(true) : nullptr;
    Zavo::Managers::Menu::GamePanel* hud = menus ? menus->GamePanel() : nullptr;
    engine::Node* frame = hud ? hud->node()->parent() : nullptr;
    if (!frame) {
        engine::Log::Error(
            "BuildRewardManagers: the manager scene has no HUD panel; the win plays "
            "without its coin burst and pays no coins");
        return;
    }
    engine::ui::UiParticleBurst* burst = BuildCoinBurst(frame);
    reward->CoinParticle = burst;
    auto* landing = burst->node()->AddComponent<CoinParticleLanding>();
    landing->burst = burst;
    landing->controller = reward;
}
