#pragma once
// The event bus every part of the game talks through. Owned by the hub; reach it as
// MainManager::Instance()->EventManager().
//
//   bus.Register(EventTypes::StageCompleted, EventAction::Bind<&Outcome::OnStageCompleted>(this),
//   true); bus.InvokeEvent(EventTypes::LevelStart, &levelArgs);   // nullptr when there is no
//   payload bus.Unregister(EventTypes::StageCompleted,
//   EventAction::Bind<&Outcome::OnStageCompleted>(this));
//
// Callbacks of one event run in registration order. A raise works on the list as it was when it
// began: callbacks added meanwhile wait for the next raise, callbacks removed meanwhile still run
// if they come later. Registrations made with autoUnregister are dropped by AutoUnregister, which
// Initialize registers first on LevelFinish and LevelRestart.
//
// The on-stationary chain is separate from the table: RunOnStationary never calls callbacks
// registered for OnStationary in the table, and InvokeEvent(OnStationary) never calls the chain.

#include <array>
#include <vector>

#include "game/events/EventArgs.h"
#include "game/events/EventCallback.h"
#include "game/events/EventHolder.h"
#include "game/events/EventTypes.h"

namespace Zavo::Managers::Events {

class EventManager {
public:
    // Observer of every raise (traces); costs one null check when unset.
    using RaiseHook = void (*)(void* context, EventTypes eventType, const EventArgs* eventArgs);
    static void SetRaiseHook(RaiseHook hook, void* context);

    void Initialize();

    void Register(EventTypes eventType, const EventAction& callback, bool autoUnregister = false);
    void Unregister(EventTypes eventType, const EventAction& callback);
    void InvokeEvent(EventTypes eventType, EventArgs* eventArgs = nullptr);
    void AutoUnregister(EventArgs* args);

    void RegisterOnStationary(const EventAction& callback, bool autoUnregister = false);
    void UnregisterOnStationary(const EventAction& callback);
    void RunOnStationary(Vector3Args* args);

    // Read access for the hub's tools and tests.
    const CallbackList<EventArgs>& Entry(EventTypes eventType) const {
        return events[static_cast<std::size_t>(eventType)];
    }
    const CallbackList<EventArgs>& OnStationaryChain() const { return onStationary; }
    const std::vector<EventCallback>& AutoUnregisterEvents() const { return autoUnregisterEvents; }
    const std::vector<EventCallback>& FastEvents() const { return fastEvents; }
    bool isInitialized() const { return initialized; }

private:
    CallbackList<EventArgs>& EntryFor(EventTypes eventType) {
        return events[static_cast<std::size_t>(eventType)];
    }

    std::vector<EventCallback> autoUnregisterEvents;
    std::vector<EventCallback> fastEvents;
    std::array<CallbackList<EventArgs>, kEventTypesCount> events;
    CallbackList<EventArgs> onStationary;
    bool initialized = false;

    static inline RaiseHook raiseHook = nullptr;
    static inline void* raiseHookContext = nullptr;
};

}  // namespace Zavo::Managers::Events
