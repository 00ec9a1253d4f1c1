/*
 * Pulls remote values into the listed variables, first directly from Initialize and then from the
 * LevelLoaded handler registered there. Without a hub or an event bus nothing is registered, and
 * only the first refresh happens.
 */
#include "game/services/RemoteConfigGetter.h"

#include "game/app/MainManager.h"
#include "game/events/EventCallback.h"
#include "game/events/EventManager.h"

void RemoteConfigGetter::Initialize() {
    Zavo::Managers::MainManager* hub = Zavo::Managers::MainManager::Instance();
    if (auto* bus = hub ? hub->EventManager() : nullptr)
        bus->Register(
            EventTypes::LevelLoaded,
            Zavo::Managers::Events::EventAction::Bind<&RemoteConfigGetter::OnLevelLoaded>(this),
            false);
    GetVariablesFromRemote();
}

void RemoteConfigGetter::OnLevelLoaded(Zavo::Managers::Events::EventArgs*) {
    GetVariablesFromRemote();
}

void RemoteConfigGetter::GetVariablesFromRemote() {
    for (ScriptableVariable* variable : variables)
        if (variable) variable->GetFromRemote();
}
