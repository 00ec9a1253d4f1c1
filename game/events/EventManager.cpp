#include "game/events/EventManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace Zavo::Managers::Events {

void EventManager::SetRaiseHook(RaiseHook hook, void* context) {
    raiseHook = hook;
    raiseHookContext = hook ? context : nullptr;
}

void EventManager::Initialize() {
    for (std::size_t i = 0; i < kEventTypesCount; ++i) events[i] = EventHolder<EventArgs>().OnEvent;
    // A copy of the entry, not an alias: the chain and the table entry part ways from here.
    onStationary = EntryFor(EventTypes::OnStationary);
    Register(EventTypes::LevelFinish, EventAction::Bind<&EventManager::AutoUnregister>(this),
             false);
    Register(EventTypes::LevelRestart, EventAction::Bind<&EventManager::AutoUnregister>(this),
             false);
    initialized = true;
}

namespace {

// Event types can come from authored data (a button's event); a value outside the table is
// reported instead of indexing past it.
[[gnu::noinline, gnu::cold]] void ReportUnknown(EventTypes eventType, const char* operation) {
    engine::Log::Error(std::string(operation) + ": no event type " +
                       std::to_string(static_cast<int>(eventType)));
}

inline bool Known(EventTypes eventType, const char* operation) {
    if (static_cast<std::size_t>(eventType) < kEventTypesCount) [[likely]]
        return true;
    ReportUnknown(eventType, operation);
    return false;
}

}  // namespace

void EventManager::Register(EventTypes eventType, const EventAction& callback,
                            bool autoUnregister) {
    if (!Known(eventType, "Register")) return;
    EntryFor(eventType).Add(callback);
    if (autoUnregister) autoUnregisterEvents.emplace_back(eventType, callback);
}

void EventManager::Unregister(EventTypes eventType, const EventAction& callback) {
    if (!Known(eventType, "Unregister")) return;
    EntryFor(eventType).Remove(callback);
}

void EventManager::InvokeEvent(EventTypes eventType, EventArgs* eventArgs) {
    if (!Known(eventType, "InvokeEvent")) return;
    if (raiseHook) [[unlikely]]
        raiseHook(raiseHookContext, eventType, eventArgs);
    EntryFor(eventType).Invoke(eventArgs);
}

void EventManager::AutoUnregister(EventArgs* /*args*/) {
    // Swapped out first: a callback removed here may not re-enter this list.
    std::vector<EventCallback> records;
    records.swap(autoUnregisterEvents);
    for (const auto& record : records) Unregister(record.eventType, record.callback);

    std::vector<EventCallback> fast;
    fast.swap(fastEvents);
    for (const auto& record : fast) onStationary.Remove(record.callback);
}

void EventManager::RegisterOnStationary(const EventAction& callback, bool autoUnregister) {
    onStationary.Add(callback);
    if (autoUnregister) fastEvents.emplace_back(EventTypes::OnStationary, callback);
}

void EventManager::UnregisterOnStationary(const EventAction& callback) {
    onStationary.Remove(callback);
    // The record of this callback goes with it, so a later end of level cannot remove a newer
    // registration of the same callback.
    auto it = std::find_if(fastEvents.rbegin(), fastEvents.rend(),
                           [&](const EventCallback& r) { return r.callback == callback; });
    if (it != fastEvents.rend()) fastEvents.erase(std::next(it).base());
}

void EventManager::RunOnStationary(Vector3Args* args) {
    if (raiseHook) raiseHook(raiseHookContext, EventTypes::OnStationary, args);
    onStationary.Invoke(args);
}

}  // namespace Zavo::Managers::Events
