// The stand-alone currency counter: the stored amount without the sign, a punch of its button on
// every redraw, and redraws only for its own currency.
#include "game/economy/CurrencyPanel.h"
#include "game/events/EventRunner.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace economy_test {
namespace {

using Zavo::Managers::Events::EventRunner;

// Stands for the game's punching button: counts its clicks.
class ClickCounter : public engine::Component {
public:
    void OnClick() { ++clicks; }
    int clicks = 0;
};

// Each test starts the hub, then adds panels and compares their text and click counts. The click
// count reveals a redraw even where the text would stay the same, so it also shows that a panel
// was left alone.
class CurrencyPanelTest : public EconomyTest {
protected:
    struct Shown {
        CurrencyPanel* panel;
        ClickCounter* button;
        std::string Text() const { return panel->CurrencyText->text(); }
    };
    // A panel for currency `id` on the canvas (loaded with the first one), initialised.
    Shown ShowPanel(int id, bool outoUnregister = false) {
        // The first call loads the canvas and keeps its root; later calls add siblings under the
        // same root, so two panels can be compared in one test.
        if (!canvasRoot) LoadCanvas([&](engine::Node* root) { canvasRoot = root; });
        engine::Node* node = engine::ui::CreateUiNode(canvasRoot, "CurrencyPanel");
        auto* panel = node->AddComponent<CurrencyPanel>();
        panel->CurrencyID = id;
        panel->CurrencyText = node->AddComponent<engine::ui::Text>();
        auto* button = node->AddComponent<ClickCounter>();
        panel->SetZavoButton(button);
        panel->SetOutoUnregister(outoUnregister);
        // Comes after the fields are set, because it already draws and clicks once: a fresh panel
        // has clicks == 1.
        panel->Initialize();
        return {panel, button};
    }

    engine::Node* canvasRoot = nullptr;
};

TEST_F(CurrencyPanelTest, ShowsTheStoredAmountWithoutTheSignAndPunchesOnEveryRedraw) {
    GamePrefs::Store().SetInt("Currency1", 12);
    StartHub({MakeCurrency("coin", "$", 0, false), MakeCurrency("gem", "g", 0, false)});
    const Shown gems = ShowPanel(1);
    EXPECT_EQ(gems.Text(), "12");
    EXPECT_EQ(gems.button->clicks, 1);

    EventRunner::EarnCurrency(1, 3, false);
    EXPECT_EQ(gems.Text(), "15");
    EXPECT_EQ(gems.button->clicks, 2);
    // The incremental flag makes no difference here: the text is 12 + 3 - 5 = 10 straight away,
    // with no frames run.
    EXPECT_TRUE(EventRunner::SpendCurrency(1, 5, true));
    EXPECT_EQ(gems.Text(), "10");
    EXPECT_EQ(gems.button->clicks, 3);

    EventRunner::EarnCurrency(0, 7, false);
    EXPECT_TRUE(EventRunner::SpendCurrency(0, 2, false));
    EXPECT_EQ(gems.Text(), "10") << "another currency's changes leave the panel alone";
    EXPECT_EQ(gems.button->clicks, 3);
}

TEST_F(CurrencyPanelTest, ReadsTheStoreEvenForACurrencyTheTableLacks) {
    GamePrefs::Store().SetInt("Currency5", -4);
    StartHub({MakeCurrency("coin", "", 0, false)});
    EXPECT_EQ(ShowPanel(5).Text(), "-4");
    EXPECT_EQ(ShowPanel(6).Text(), "0") << "an absent key reads 0";
}

TEST_F(CurrencyPanelTest, ItsRegistrationsEndWithTheLevelOnlyWhenAuthoredSo) {
    StartHub({MakeCurrency("coin", "", 0, false)});
    const Shown staying = ShowPanel(0, /*outoUnregister=*/false);
    const Shown leaving = ShowPanel(0, /*outoUnregister=*/true);
    // Ends the registrations of the panel that asked for it. The earn that follows gives `staying`
    // its second click, one from Initialize and one from this redraw, while `leaving` keeps the 0
    // and the single click it started with.
    EventRunner::LevelRestart();
    EventRunner::EarnCurrency(0, 8, false);
    EXPECT_EQ(staying.Text(), "8");
    EXPECT_EQ(staying.button->clicks, 2);
    EXPECT_EQ(leaving.Text(), "0");
    EXPECT_EQ(leaving.button->clicks, 1);
}

}  // namespace
}  // namespace economy_test
