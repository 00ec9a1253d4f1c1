/*
 * Refreshes tuning values by asking the hub's remote-config manager for each variable's name, with
 * the present value passed as the default. Without a hub or manager, Remote logs an error and the
 * value stays.
 */
#include "game/services/ScriptableVariable.h"

#include "engine/core/Log.h"
#include "game/app/MainManager.h"
#include "game/services/RemoteConfigManager.h"

namespace {
const Zavo::Utility::RemoteConfigManager* Remote(const std::string& variable) {
    Zavo::Managers::MainManager* hub = Zavo::Managers::MainManager::Instance();
    const Zavo::Utility::RemoteConfigManager* remote = hub ? hub->RemoteConfigManager() : nullptr;
    if (!remote)
        engine::Log::Error("ScriptableVariable '" + variable +
                           "': the hub has no remote-config manager; the value stays");
    return remote;
}
}  // namespace

void BoolVariable::GetFromRemote() {
    if (auto* remote = Remote(name)) value = remote->GetBoolConfig(name, value);
}

void FloatVariable::GetFromRemote() {
    if (auto* remote = Remote(name)) value = remote->GetFloatConfig(name, value);
}

// The unqualified name is IntVariable's own member, so a name set through a ScriptableVariable
// reference does not reach this lookup.
void IntVariable::GetFromRemote() {
    if (auto* remote = Remote(name)) value = remote->GetIntConfig(name, value);
}
