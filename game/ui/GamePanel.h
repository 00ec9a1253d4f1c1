#pragma once
// The in-level HUD panel: the level caption and the next level's number, one counter per
// currency, the settings button, and the holder of the tutorial hand hint.
//
// Set up once by the menu manager: fades in, listens for currency changes and level loads, and
// makes the currency counters from the "CurrencyUI" template under `currencyParent`.

#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PanelManager.h"

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

namespace Zavo::Managers {
class CurrencyUI;
}
class TutorialController;

namespace Zavo::Managers::Menu {

class GamePanel : public PanelManager {
public:
    engine::Ref<engine::Node> settingsButton;
    engine::Ref<engine::ui::Text> levelText;      // optional
    engine::Ref<engine::ui::Text> nextLevelText;  // optional
    std::vector<engine::Ref<Zavo::Managers::CurrencyUI>> currencyPanels;
    engine::Ref<engine::Node> currencyParent;
    engine::Ref<::TutorialController> TutorialController;

    void Initialize() override;
    // For CurrencySpent and CurrencyEarned alike.
    void SpendMoney(Events::EventArgs* cData);
    void LevelLoaded(Events::EventArgs* args);
};

}  // namespace Zavo::Managers::Menu
