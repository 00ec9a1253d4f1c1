#pragma once
// Ready-made raisers for the common events, through the hub's bus.
//
//   EventRunner::LevelStart();                      // IntArgs: the persisted "Level"
//   EventRunner::EarnCurrency(0, 10, true);
//   if (EventRunner::SpendCurrency(0, 30, true)) ...   // false: not enough, nothing raised
//
// Each does nothing while the hub has no bus yet (before its start-up sequence ran). Built with
// the hub (target game_app), which it reaches.

#include "game/events/EventArgs.h"

namespace Zavo::Managers::Events {

class EventRunner {
public:
    static void LevelStart();
    static void LevelFail();
    static void LevelSuccess();
    static void LevelFinish();
    static void LevelRestart();
    static void ChangeVibMode(bool vibModeOn);
    static void EarnCurrency(int currencyId, int amount, bool addIncrementally);
    // Raises CurrencySpent and returns true when the currency holds at least `amount`; the
    // currency manager deducts it. Otherwise false, and nothing is raised or changed. An id
    // outside the currency table or a negative amount is refused with a log line.
    static bool SpendCurrency(int currencyId, int amount, bool incremental);
    static void LoadSceneStart(bool levelFinish);
    static void LoadSceneFinish();
    static void Stationary(Vector3Args* args);
    static void HoldStart(Vector3Args* args);
    static void HoldFinish(Vector3Args* args);
};

}  // namespace Zavo::Managers::Events
