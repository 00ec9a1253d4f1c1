/*
 * Holds the table of currencies: filled from JSON, then changed by bus events. An earn or spend
 * event reaches EarnMoney or SpendMoney; both look the record up through Target and Find, then
 * pass the amount to it. The table has to be loaded before Initialize, which numbers the records
 * it finds there.
 */
#include "game/economy/CurrencyManager.h"

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/core/Log.h"
#include "game/app/MainManager.h"
#include "game/events/EventManager.h"

using Zavo::Managers::Events::CurrencyArgs;
using Zavo::Managers::Events::EventAction;
using Zavo::Managers::Events::EventArgs;

namespace {

// The record a change is for; a payload without a known id is logged (a bad raise) and skipped.
Currency* Target(CurrencyManager& manager, EventArgs* eventArgs, const char* operation) {
    // The cast gives null for a null event as well as for another payload type, so both end in the
    // log below.
    const auto* args = dynamic_cast<const CurrencyArgs*>(eventArgs);
    if (!args) {
        engine::Log::Error(std::string("CurrencyManager.") + operation +
                           ": the event carries no CurrencyArgs; nothing changed");
        return nullptr;
    }
    Currency* currency = manager.Find(args->currencyId);
    if (!currency)
        engine::Log::Error(std::string("CurrencyManager.") + operation + ": " +
                           UnknownCurrencyText(args->currencyId, &manager) + "; nothing changed");
    return currency;
}

}  // namespace

void CurrencyManager::Initialize() {
    // The manager is no engine::Object, so the bus holds a plain pointer to it: call this on the
    // instance in its final place, and keep it alive while events are raised.
    Zavo::Managers::MainManager* hub = Zavo::Managers::MainManager::Instance();
    if (Zavo::Managers::Events::EventManager* bus = hub ? hub->EventManager() : nullptr) {
        bus->Register(EventTypes::CurrencyEarned,
                      EventAction::Bind<&CurrencyManager::EarnMoney>(this));
        bus->Register(EventTypes::CurrencySpent,
                      EventAction::Bind<&CurrencyManager::SpendMoney>(this));
    }
    for (size_t i = 0; i < currencies.size(); ++i) currencies[i].Initialize(static_cast<int>(i));
}

void CurrencyManager::EarnMoney(EventArgs* eventArgs) {
    // The static_cast below relies on Target, which returns a record only after its dynamic_cast
    // to CurrencyArgs has succeeded.
    if (Currency* currency = Target(*this, eventArgs, "EarnMoney"))
        currency->Earn(static_cast<const CurrencyArgs*>(eventArgs)->changeAmount);
}

void CurrencyManager::SpendMoney(EventArgs* eventArgs) {
    if (Currency* currency = Target(*this, eventArgs, "SpendMoney"))
        currency->Spend(static_cast<const CurrencyArgs*>(eventArgs)->changeAmount);
}

Currency* CurrencyManager::Find(int currencyId) {
    // With one currency, id 0 is found, while -1 and 1 both give null.
    if (currencyId < 0 || static_cast<size_t>(currencyId) >= currencies.size()) return nullptr;
    return &currencies[static_cast<size_t>(currencyId)];
}

const Currency* CurrencyManager::Find(int currencyId) const {
    // Dropping const is harmless here: the other overload only reads, and the result becomes const
    // again on return.
    return const_cast<CurrencyManager*>(this)->Find(currencyId);
}

std::string UnknownCurrencyText(int currencyId, const CurrencyManager* table) {
    const size_t count = table ? table->currencies.size() : 0;
    return "no currency " + std::to_string(currencyId) + " (the game has " + std::to_string(count) +
           (count == 1 ? " currency)" : " currencies)");
}

void ReadCurrencyManager(const engine::JsonReader& json, CurrencyManager& out) {
    if (!json.ExpectObject()) return;
    json.WarnUnknownFields({"currencies"});
    json["currencies"].ForEach([&](const engine::JsonReader& row, size_t) {
        Currency currency;
        // A row that is not an object is still appended below with default values, so the rows
        // after it keep their index and therefore their id.
        if (row.ExpectObject()) {
            row.WarnUnknownFields(
                {"currencyImage", "currencySign", "currencyAmount", "resetOnLevelChange"});
            const engine::JsonReader image = row["currencyImage"];
            // The empty check runs only after a string was read, so one row does not get both
            // complaints.
            if (image.ReadString(currency.currencyImage.name) && currency.currencyImage.Empty())
                image.Expected("a sprite name of the UI atlas");
            row["currencySign"].ReadString(currency.currencySign);
            row["currencyAmount"].ReadInt(currency.currencyAmount);
            row["resetOnLevelChange"].ReadBool(currency.resetOnLevelChange);
        }
        out.currencies.push_back(std::move(currency));
    });
}

std::optional<CurrencyManager> LoadCurrencyManager(engine::AssetReport& report) {
    return engine::LoadDataAsset<CurrencyManager>(
        engine::ResourceFolder("Managers").FileOf("CurrencyManager"), ReadCurrencyManager, report);
}
