/*
 * Hooks three level events on the event bus; the handlers have empty bodies, so the events have no
 * effect here.
 */
#include "game/services/SDKManager.h"

#include "game/app/MainManager.h"
#include "game/events/EventCallback.h"
#include "game/events/EventManager.h"

namespace Zavo::Managers {

using Events::EventAction;

void SDKManager::Initialize() {
    if (isInitialized) return;
    MainManager* hub = MainManager::Instance();
    Events::EventManager* bus = hub ? hub->EventManager() : nullptr;
    if (!bus) return;  // nothing to hook into yet; a later call registers
    bus->Register(EventTypes::LevelStart, EventAction::Bind<&SDKManager::LogLevelStartEvent>(this),
                  false);
    bus->Register(EventTypes::LevelFail, EventAction::Bind<&SDKManager::LogLevelFailEvent>(this),
                  false);
    bus->Register(EventTypes::LevelSuccess,
                  EventAction::Bind<&SDKManager::LogLevelCompleteEvent>(this), false);
    // Set only after all three registrations: a call made before the bus exists can be repeated,
    // while one made after success returns at the top and does not register the handlers again.
    isInitialized = true;
}

void SDKManager::LogLevelStartEvent(Events::EventArgs*) {}
void SDKManager::LogLevelFailEvent(Events::EventArgs*) {}
void SDKManager::LogLevelCompleteEvent(Events::EventArgs*) {}

}  // namespace Zavo::Managers
