#include "game/events/EventManager.h"

#include <algorithm>

namespace Zavo::Managers::Events {

void EventManager::SetRaiseHook(RaiseHook hook, void* context) {
    raiseHook = hook;
    raiseHookContext = hook ? context : nullptr;
}

void EventManager::Initialize() {
    for (std::size_t i = 0; i < kEventTypesCount; ++i) events[i] = EventHolder<EventArgs>().OnEvent;
    // A copy of the entry, not an alias: the chain and the table entry part ways from here.
    onStationary = EntryFor(EventTypes::OnStationary);
    Register(EventTypes::LevelFinish, EventAction(this, &EventManager::AutoUnregister), false);
    Register(EventTypes::LevelRestart, EventAction(this, &EventManager::AutoUnregister), false);
    initialized = true;
}

void EventManager::Register(EventTypes eventType, const EventAction& callback,
                            bool autoUnregister) {
    EntryFor(eventType).Add(callback);
    if (autoUnregister) autoUnregisterEvents.emplace_back(eventType, callback);
}

void EventManager::Unregister(EventTypes eventType, const EventAction& callback) {
    EntryFor(eventType).Remove(callback);
}

void EventManager::InvokeEvent(EventTypes eventType, EventArgs* eventArgs) {
    if (raiseHook) raiseHook(raiseHookContext, eventType, eventArgs);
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
