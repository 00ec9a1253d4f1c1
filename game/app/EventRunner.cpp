/*
 * Turns plain calls such as LevelStart into events on the hub's bus. Where an event carries
 * values, they travel as a pointer to an args object, and Raise passes it to InvokeEvent; with no
 * bus to be had, the event is dropped silently. Stationary goes to RunOnStationary instead, and
 * SpendCurrency checks the balance before it raises its event and reports the outcome.
 */
#include "game/events/EventRunner.h"

#include <string>

#include "engine/core/Log.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/events/EventManager.h"
#include "game/services/SavedValues.h"

namespace Zavo::Managers::Events {

namespace {

// Null when there is neither a hub nor an active scene to create one in, or when the hub has not
// made its bus yet.
EventManager* Bus() {
    MainManager* hub = MainManager::Instance();
    return hub ? hub->EventManager() : nullptr;
}

void Raise(EventTypes type, EventArgs* args = nullptr) {
    if (EventManager* bus = Bus()) bus->InvokeEvent(type, args);
}

}  // namespace

void EventRunner::LevelStart() {
    // The args object dies when this method returns, so a handler must copy whatever it wants to
    // keep.
    IntArgs args(GamePrefs::SavedLevel());
    Raise(EventTypes::LevelStart, &args);
}

void EventRunner::LevelFail() {
    Raise(EventTypes::LevelFail);
}
void EventRunner::LevelSuccess() {
    Raise(EventTypes::LevelSuccess);
}
void EventRunner::LevelFinish() {
    Raise(EventTypes::LevelFinish);
}
void EventRunner::LevelRestart() {
    Raise(EventTypes::LevelRestart);
}

void EventRunner::ChangeVibMode(bool vibModeOn) {
    BoolArgs args(vibModeOn);
    Raise(EventTypes::VibrationChange, &args);
}

void EventRunner::EarnCurrency(int currencyId, int amount, bool addIncrementally) {
    CurrencyArgs args(currencyId, amount, addIncrementally);
    Raise(EventTypes::CurrencyEarned, &args);
}

bool EventRunner::SpendCurrency(int currencyId, int amount, bool incremental) {
    MainManager* hub = MainManager::Instance();
    // Looked up here because Raise would drop the event silently and the caller would still be
    // told that the spend went through.
    EventManager* bus = hub ? hub->EventManager() : nullptr;
    const ::CurrencyManager* table = hub ? hub->CurrencyManager() : nullptr;
    const Currency* currency = table ? table->Find(currencyId) : nullptr;
    auto refuse = [&](const std::string& why) {
        engine::Log::Error("SpendCurrency(" + std::to_string(currencyId) + ", " +
                           std::to_string(amount) + "): " + why + "; refused");
        return false;
    };
    if (!bus) return refuse("the hub has not started");
    if (!currency) return refuse(UnknownCurrencyText(currencyId, table));
    // A negative spend would be a free earn.
    if (amount < 0) return refuse("a negative amount");
    // Unlike the refusals above, a short balance is not logged. With 50 held, 80 is refused and 50
    // passes; the balance itself is not changed here.
    if (currency->currencyAmount < amount) return false;
    CurrencyArgs args(currencyId, amount, incremental);
    bus->InvokeEvent(EventTypes::CurrencySpent, &args);
    return true;
}

void EventRunner::LoadSceneStart(bool levelFinish) {
    BoolArgs args(levelFinish);
    Raise(EventTypes::LoadSceneStart, &args);
}

void EventRunner::LoadSceneFinish() {
    Raise(EventTypes::LoadSceneFinish);
}

void EventRunner::Stationary(Vector3Args* args) {
    if (EventManager* bus = Bus()) bus->RunOnStationary(args);
}

void EventRunner::HoldStart(Vector3Args* args) {
    Raise(EventTypes::OnHoldStart, args);
}
void EventRunner::HoldFinish(Vector3Args* args) {
    Raise(EventTypes::OnHoldFinish, args);
}

}  // namespace Zavo::Managers::Events
