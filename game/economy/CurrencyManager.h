#pragma once
// The game's currencies (assets/Managers/CurrencyManager.json), owned by the manager scene and
// reached through the hub. A currency's id is its index in `currencies`.
//
//   auto* currencies = MainManager::Instance()->CurrencyManager();
//   currencies->Initialize();                      // start-up, before the menus
//   EventRunner::EarnCurrency(0, 5, true);         // EarnMoney: coins += 5, stored
//   currencies->Find(0)->currencyAmount            // 5
//
// Initialize registers EarnMoney and SpendMoney on the bus before any counter registers, so every
// counter redraws from the changed amount. A change for an id outside the table is logged and
// ignored.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetReport.h"
#include "engine/assets/JsonReader.h"
#include "game/economy/Currency.h"
#include "game/events/EventArgs.h"

class CurrencyManager {
public:
    std::vector<Currency> currencies;

    // Registers CurrencyEarned -> EarnMoney and CurrencySpent -> SpendMoney, then initialises
    // every currency with its index. Keeps pointers to itself and its records on the bus.
    void Initialize();
    void EarnMoney(Zavo::Managers::Events::EventArgs* eventArgs);   // CurrencyArgs
    void SpendMoney(Zavo::Managers::Events::EventArgs* eventArgs);  // CurrencyArgs

    // The currency of `currencyId`; null outside the table.
    Currency* Find(int currencyId);
    const Currency* Find(int currencyId) const;
};

// "no currency 3 (the game has 1 currency)"; `table` may be null (no currencies at all).
std::string UnknownCurrencyText(int currencyId, const CurrencyManager* table);

// Every problem of the file is reported with its JSON path; the sprite name must not be empty.
void ReadCurrencyManager(const engine::JsonReader& json, CurrencyManager& out);
std::optional<CurrencyManager> LoadCurrencyManager(engine::AssetReport& report);
