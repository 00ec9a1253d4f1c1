#pragma once
// A registration remembered for removal at the end of a level: which event, which callback.

#include "game/events/Callback.h"
#include "game/events/EventArgs.h"
#include "game/events/EventTypes.h"

namespace Zavo::Managers::Events {

using EventAction = Callback<EventArgs>;

class EventCallback {
public:
    EventCallback(EventTypes eventType, EventAction callback)
        : eventType(eventType), callback(std::move(callback)) {}

    EventTypes eventType;
    EventAction callback;
};

}  // namespace Zavo::Managers::Events
