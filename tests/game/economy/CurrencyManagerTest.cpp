// Currencies through the hub: start-up, earning and spending over the bus, the store, resets on a
// level change, and a HUD-like counter that follows every change.
#include <climits>

#include "game/events/EventRunner.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace economy_test {
namespace {

using Zavo::Managers::Events::EventRunner;
using Zavo::Managers::Events::LevelLoadedArgs;

// Runs the currency rules end to end: a test starts the hub with its own table, often shows the
// counters, then earns or spends and looks at the amount in the table, the stored value and the
// text shown. StartHub has to come before the bus is used, and values meant to be found at
// start-up go into the store before it. ShowHud registers its listeners after the manager's, so a
// counter redraws from an amount already changed. An animated change alters table and store at
// once; only the text lags.
class CurrencyManagerTest : public EconomyTest {
protected:
    // Raises the event straight on the bus. The args live on the stack, which is enough because
    // the listeners have done their work by the time the call returns, as the checks right after
    // it rely on.
    void RaiseLevelLoaded() {
        LevelLoadedArgs args(LoadSceneType::MainMenuScene, 0, 12, false, true, true);
        Bus().InvokeEvent(EventTypes::LevelLoaded, &args);
    }
};

TEST_F(CurrencyManagerTest, FirstRunEarnIsStoredAndTheCounterCountsToItWithAPunch) {
    StartHub({MakeCurrency("coin", "", 0, false), MakeCurrency("gem", "g", 0, false)});
    EXPECT_FALSE(GamePrefs::Store().HasKey("Currency0")) << "nothing stored before a change";
    ShowHud();
    EXPECT_EQ(Shown(0), "0");
    EXPECT_EQ(Shown(1), "0g");
    Frames(2);
    EXPECT_FALSE(Punching(0));

    // The last argument asks for a count rather than a jump: amount and store hold 5 at once, and
    // the label gets there over the following frames, hence the Settle before it is read.
    EventRunner::EarnCurrency(0, 5, true);
    EXPECT_EQ(Coins().currencyAmount, 5);
    EXPECT_EQ(Stored(0), 5);
    EXPECT_FALSE(GamePrefs::Store().HasKey("Currency1")) << "only the changed currency is written";
    Frames(2);
    EXPECT_TRUE(Punching(0));
    EXPECT_FALSE(Punching(1));
    Settle();
    EXPECT_EQ(Shown(0), "5");
    EXPECT_EQ(Shown(1), "0g");

    EventRunner::EarnCurrency(1, 3, false);  // jumps: the amount is already changed for the HUD
    EXPECT_EQ(Shown(1), "3g");
    EXPECT_EQ(Stored(1), 3);
}

TEST_F(CurrencyManagerTest, APersistedCurrencyStartsFromTheStoreAndAResetOneFromItsAuthoredAmount) {
    GamePrefs::Store().SetInt("Currency0", 42);
    GamePrefs::Store().SetInt("Currency1", 99);
    StartHub({MakeCurrency("coin", "", 3, false), MakeCurrency("star", "", 7, true)});
    EXPECT_EQ(Coins().currencyAmount, 42) << "the stored amount replaces the authored one";
    EXPECT_EQ(currencies.currencies[1].currencyAmount, 7) << "a reset currency ignores the store";
    EXPECT_EQ(currencies.currencies[1].CurrencyId(), 1);
    ShowHud();
    EXPECT_EQ(Shown(0), "42");
    EXPECT_EQ(Shown(1), "7");

    // The reset goes to 0, not back to the authored 7, and the 0 is stored as well, under the key
    // that was given 99 before the start.
    RaiseLevelLoaded();
    EXPECT_EQ(currencies.currencies[1].currencyAmount, 0);
    EXPECT_EQ(Stored(1), 0);
    EXPECT_EQ(Shown(1), "0");
    EXPECT_EQ(Coins().currencyAmount, 42) << "a persisted currency keeps its amount";
    EXPECT_EQ(Stored(0), 42);

    EventRunner::EarnCurrency(1, 4, false);
    EXPECT_EQ(Stored(1), 4);
    RaiseLevelLoaded();
    EXPECT_EQ(Shown(1), "0") << "and again at every level change";
    EXPECT_EQ(Stored(1), 0);
}

TEST_F(CurrencyManagerTest, SpendingUpToTheBalanceSucceedsAndOneMoreIsRefusedWithoutAnEvent) {
    StartHub({MakeCurrency("coin", "", 0, false)});
    ShowHud();
    EventRunner::EarnCurrency(0, 5, false);
    RaiseCounter raised;

    EXPECT_TRUE(EventRunner::SpendCurrency(0, 5, false));
    EXPECT_EQ(raised[EventTypes::CurrencySpent], 1);
    EXPECT_EQ(Coins().currencyAmount, 0);
    EXPECT_EQ(Stored(0), 0);
    EXPECT_EQ(Shown(0), "0");

    EXPECT_FALSE(EventRunner::SpendCurrency(0, 1, false));
    EXPECT_EQ(raised[EventTypes::CurrencySpent], 1) << "a refusal raises nothing";
    EXPECT_EQ(Coins().currencyAmount, 0);
    EXPECT_EQ(Stored(0), 0);

    // The balance runs 10, then 6 after spending 4, and still 6 after spending 0, so the request
    // for 7 is one too many.
    EventRunner::EarnCurrency(0, 10, false);
    EXPECT_TRUE(EventRunner::SpendCurrency(0, 4, true));
    EXPECT_TRUE(EventRunner::SpendCurrency(0, 0, false)) << "nothing is always affordable";
    EXPECT_FALSE(EventRunner::SpendCurrency(0, 7, false));
    EXPECT_EQ(Coins().currencyAmount, 6);
    Settle();
    EXPECT_EQ(Shown(0), "6");
}

TEST_F(CurrencyManagerTest, BadSpendRequestsAreRefusedWithOneLogLineEach) {
    StartHub({MakeCurrency("coin", "", 0, false)});
    EventRunner::EarnCurrency(0, 5, false);
    struct Case {
        int id;
        int amount;
        const char* line;
    };
    const Case cases[] = {
        {1, 1, "SpendCurrency(1, 1): no currency 1 (the game has 1 currency); refused"},
        {-1, 0, "SpendCurrency(-1, 0): no currency -1 (the game has 1 currency); refused"},
        {0, -3, "SpendCurrency(0, -3): a negative amount; refused"},
    };
    // Each pass makes a fresh counter and log sink, so counts and lines start from nothing; the
    // counter's destructor takes its hook off the bus before the next pass sets a new one.
    for (const Case& c : cases) {
        RaiseCounter raised;
        LoggedErrors errors;
        EXPECT_FALSE(EventRunner::SpendCurrency(c.id, c.amount, false)) << c.line;
        EXPECT_EQ(errors.lines, std::vector<std::string>{c.line});
        EXPECT_EQ(raised[EventTypes::CurrencySpent], 0) << c.line;
        EXPECT_EQ(Coins().currencyAmount, 5) << c.line;
    }
}

TEST_F(CurrencyManagerTest, AChangeForNoKnownCurrencyIsLoggedAndChangesNothing) {
    StartHub({MakeCurrency("coin", "", 2, false)});
    // The authored 2 is not what the final check sees: with nothing stored, a persisted currency
    // starts at 0, and this earn makes it 0 + 2 = 2 and puts a value in the store to compare.
    EventRunner::EarnCurrency(0, 2, false);
    LoggedErrors errors;
    EventRunner::EarnCurrency(4, 10, false);
    // Raised by hand, because EventRunner::SpendCurrency would refuse the id before raising
    // anything and SpendMoney's own check would not be reached.
    CurrencyArgs spent(-1, 1, false);
    Bus().InvokeEvent(EventTypes::CurrencySpent, &spent);
    Bus().InvokeEvent(EventTypes::CurrencyEarned, nullptr);
    EXPECT_EQ(
        errors.lines,
        (std::vector<std::string>{
            "CurrencyManager.EarnMoney: no currency 4 (the game has 1 currency); nothing "
            "changed",
            "CurrencyManager.SpendMoney: no currency -1 (the game has 1 currency); nothing "
            "changed",
            "CurrencyManager.EarnMoney: the event carries no CurrencyArgs; nothing changed"}));
    EXPECT_EQ(Coins().currencyAmount, 2);
    EXPECT_EQ(Stored(0), 2);
}

TEST_F(CurrencyManagerTest, AmountsStopAtTheEndsOfTheirRangeInsteadOfWrapping) {
    StartHub({MakeCurrency("coin", "", 0, false)});
    EventRunner::EarnCurrency(0, INT_MAX, false);
    EventRunner::EarnCurrency(0, 1, false);
    EXPECT_EQ(Coins().currencyAmount, INT_MAX);
    EXPECT_EQ(Stored(0), INT_MAX);
    // Spend itself does not check the balance; a raise that bypasses the rule can go below 0.
    CurrencyArgs spent(0, INT_MAX, false);
    Bus().InvokeEvent(EventTypes::CurrencySpent, &spent);
    Bus().InvokeEvent(EventTypes::CurrencySpent, &spent);
    // From INT_MAX the first raise leaves 0 and the second -INT_MAX, one above INT_MIN; this one
    // would pass the end of the range and stops at INT_MIN.
    Bus().InvokeEvent(EventTypes::CurrencySpent, &spent);
    EXPECT_EQ(Coins().currencyAmount, INT_MIN);
    EXPECT_EQ(Stored(0), INT_MIN);
}

TEST_F(CurrencyManagerTest, TwoQuickIncrementalEarnsRestartTheCountAndSettleOnTheLatest) {
    StartHub({MakeCurrency("coin", "", 0, false)});
    ShowHud();
    EventRunner::EarnCurrency(0, 100, true);
    Frames(5);
    const int midway = Counter(0).shownAmount();
    // The count must be strictly between its ends here, or the check that the second one starts
    // from the shown amount would prove little.
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 100);
    EventRunner::EarnCurrency(0, 50, true);
    EXPECT_EQ(Counter(0).shownAmount(), midway) << "the new count starts from what is shown";
    EXPECT_EQ(Stored(0), 150);
    Frames(2);
    EXPECT_TRUE(Punching(0));
    Settle();
    EXPECT_FALSE(Counter(0).counting());
    EXPECT_EQ(Shown(0), "150");
}

TEST_F(CurrencyManagerTest, StartUpRegistersTheManagerBeforeEveryLaterListener) {
    StartHub({MakeCurrency("coin", "", 0, true)});
    const EventManager& bus = Bus();
    ASSERT_EQ(bus.Entry(EventTypes::CurrencyEarned).size(), 1u);
    ASSERT_EQ(bus.Entry(EventTypes::CurrencySpent).size(), 1u);
    // First place in the entry matters: a listener such as HudCounters reads the amount from the
    // table, so EarnMoney has to run before it.
    EXPECT_EQ(bus.Entry(EventTypes::CurrencyEarned)[0],
              EventAction::Bind<&CurrencyManager::EarnMoney>(&currencies));
    EXPECT_EQ(bus.Entry(EventTypes::CurrencySpent)[0],
              EventAction::Bind<&CurrencyManager::SpendMoney>(&currencies));
    ASSERT_EQ(bus.Entry(EventTypes::LevelLoaded).size(), 1u);
    EXPECT_EQ(bus.Entry(EventTypes::LevelLoaded)[0], EventAction::Bind<&Currency::Reset>(&Coins()));
    EXPECT_TRUE(bus.AutoUnregisterEvents().empty()) << "they stay for the whole run";
}

// Step 3 looks the menus up before step 4 registers the currencies.
TEST_F(CurrencyManagerTest, TheMenuLookUpRunsJustBeforeTheCurrencies) {
    // Both flags are static so that the lambda below can set them without a capture.
    static bool called = false;
    static bool currenciesWereRegistered = true;
    called = false;
    // Has to be set before StartHub, because the look-up is called during start-up; TearDown takes
    // it off again.
    MainManager::SetMenuManagerLookup([](MainManager& hub) {
        called = true;
        currenciesWereRegistered = !hub.EventManager()->Entry(EventTypes::CurrencyEarned).empty();
    });
    StartHub({MakeCurrency("coin", "", 0, false)});
    EXPECT_TRUE(called);
    EXPECT_FALSE(currenciesWereRegistered);
    EXPECT_EQ(Bus().Entry(EventTypes::CurrencyEarned).size(), 1u);
}

}  // namespace
}  // namespace economy_test
