#pragma once
// Ready-made raisers for the common events, through the hub's bus.
//
//   EventRunner::LevelStart();                      // IntArgs: the persisted "Level"
//   EventRunner::EarnCurrency(0, 10, true);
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
    static void LoadSceneStart(bool levelFinish);
    static void LoadSceneFinish();
    static void Stationary(Vector3Args* args);
    static void HoldStart(Vector3Args* args);
    static void HoldFinish(Vector3Args* args);
};

}  // namespace Zavo::Managers::Events
