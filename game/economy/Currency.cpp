#include "game/economy/Currency.h"

#include <limits>

#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/EventManager.h"

namespace {
// Amounts have no upper bound of their own; at the ends of the 32-bit range they stay put
// instead of wrapping around to the other sign.
int SaturatingAdd(int amount, long long change) {
    const long long sum = static_cast<long long>(amount) + change;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
}  // namespace

void Currency::Initialize(int cId) {
    currencyId = cId;
    prefKey = PrefKey(cId);
    if (resetOnLevelChange) {
        Zavo::Managers::MainManager* hub = Zavo::Managers::MainManager::Instance();
        if (Zavo::Managers::Events::EventManager* bus = hub ? hub->EventManager() : nullptr)
            bus->Register(EventTypes::LevelLoaded,
                          Zavo::Managers::Events::EventAction::Bind<&Currency::Reset>(this));
        return;  // the authored amount stands until the first level change
    }
    currencyAmount = GamePrefs::Store().GetInt(prefKey, 0);
}

void Currency::Reset(Zavo::Managers::Events::EventArgs* args) {
    (void)args;
    GamePrefs::Store().SetInt(prefKey, 0);
    currencyAmount = 0;
}

void Currency::Earn(int earningsAmount) {
    currencyAmount = SaturatingAdd(currencyAmount, earningsAmount);
    SetPlayerPref();
}

void Currency::Spend(int spentAmount) {
    currencyAmount = SaturatingAdd(currencyAmount, -static_cast<long long>(spentAmount));
    SetPlayerPref();
}

void Currency::SetPlayerPref() {
    GamePrefs::Store().SetInt(prefKey, currencyAmount);
}

std::string Currency::PrefKey(int currencyId) {
    return "Currency" + std::to_string(currencyId);
}
