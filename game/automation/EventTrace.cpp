/*
 * Listens to the event bus through a raise hook for as long as an EventTrace lives, counting
 * raises by type and writing lines when it has a stream.
 */
#include "game/automation/EventTrace.h"

#include "engine/core/Time.h"

namespace automation {

void FormatTraceLine(std::string& out, double gameTime, EventTypes eventType,
                     const Zavo::Managers::Events::EventArgs* eventArgs) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", gameTime);
    out += stamp;
    out += EventTypeName(eventType);
    if (eventArgs) eventArgs->AppendFields(out);
}

EventTrace::EventTrace(std::FILE* out) : out(out) {
    line.reserve(256);
    // The hook holds this object's address, so the object must not move, and the destructor has to
    // clear the hook.
    Zavo::Managers::Events::EventManager::SetRaiseHook(&EventTrace::OnRaise, this);
}

EventTrace::~EventTrace() {
    Zavo::Managers::Events::EventManager::SetRaiseHook(nullptr, nullptr);
}

void EventTrace::OnRaise(void* self, EventTypes eventType,
                         const Zavo::Managers::Events::EventArgs* eventArgs) {
    auto* trace = static_cast<EventTrace*>(self);
    auto index = static_cast<size_t>(eventType);
    // Counting comes before the stream test, so RunHeadlessGame can wait for LevelLoaded with
    // tracing off.
    if (index < kEventTypesCount) ++trace->counts[index];
    if (!trace->out) return;
    trace->line.clear();
    FormatTraceLine(trace->line, engine::Time::time(), eventType, eventArgs);
    trace->line += '\n';
    std::fputs(trace->line.c_str(), trace->out);
}

}  // namespace automation
