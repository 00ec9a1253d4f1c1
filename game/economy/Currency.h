#pragma once
// One currency of the game (coins and the like): a whole number with a picture and a sign shown
// after it. A persisted currency is read from the store at start-up and written back after every
// change, under "Currency" followed by its id ("Currency0"); a reset currency keeps its authored
// amount until the first LevelLoaded and drops to 0 on every one.
//
//   Currency& coins = currencyManager.currencies[0];
//   coins.Earn(5);              // amount 5, and "Currency0" holds 5
//   coins.currencyAmount        // what the counters show
//
// Initialize registers the reset with the hub's bus and keeps a pointer to this record, so a
// currency list is not resized once it has been initialised.

#include <string>

#include "game/events/EventArgs.h"
#include "game/services/AssetReference.h"

class Currency {
public:
    Zavo::Data::Sprite currencyImage;  // the UI atlas's sprite name, e.g. "coin"
    std::string currencySign;          // appended directly after the amount
    int currencyAmount = 0;
    bool resetOnLevelChange = false;

    int CurrencyId() const { return currencyId; }

    // Takes the id; a persisted currency loads its amount, a reset one registers Reset for
    // LevelLoaded.
    void Initialize(int cId);
    void Reset(Zavo::Managers::Events::EventArgs* args);
    void Earn(int earningsAmount);
    // Does not check the balance: EventRunner::SpendCurrency does.
    void Spend(int spentAmount);
    void SetPlayerPref();

    // "Currency" followed by the id in decimal.
    static std::string PrefKey(int currencyId);

private:
    int currencyId = 0;
    std::string prefKey = PrefKey(0);
};
