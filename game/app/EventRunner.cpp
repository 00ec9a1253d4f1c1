#include "game/events/EventRunner.h"

#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/EventManager.h"

namespace Zavo::Managers::Events {

namespace {

EventManager* Bus() {
    MainManager* hub = MainManager::Instance();
    return hub ? hub->EventManager() : nullptr;
}

void Raise(EventTypes type, EventArgs* args = nullptr) {
    if (EventManager* bus = Bus()) bus->InvokeEvent(type, args);
}

}  // namespace

void EventRunner::LevelStart() {
    IntArgs args(GamePrefs::Store().GetInt("Level", 0));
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
