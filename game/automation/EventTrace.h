#pragma once
// Prints every bus event as it is raised, one line each: game time with three decimals, the
// event's name, then its payload fields.
//
//   0.000 LevelStart value=0
//   1.234 MergeMovingObject
//
//   automation::EventTrace trace(stdout);   // prints while it lives (print=false: only counts)

#include <cstdio>
#include <string>

#include "game/events/EventManager.h"

namespace automation {

// Appends one trace line (without newline) to `out`.
void FormatTraceLine(std::string& out, double gameTime, EventTypes eventType,
                     const Zavo::Managers::Events::EventArgs* eventArgs);

class EventTrace {
public:
    // Prints to `out` when it is not null; either way it counts raises.
    explicit EventTrace(std::FILE* out);
    ~EventTrace();
    EventTrace(const EventTrace&) = delete;
    EventTrace& operator=(const EventTrace&) = delete;

    int RaiseCount(EventTypes eventType) const { return counts[static_cast<size_t>(eventType)]; }

private:
    static void OnRaise(void* self, EventTypes eventType,
                        const Zavo::Managers::Events::EventArgs* eventArgs);

    std::FILE* out;
    std::string line;  // reused, so tracing a frame allocates nothing once warm
    int counts[kEventTypesCount] = {};
};

}  // namespace automation
