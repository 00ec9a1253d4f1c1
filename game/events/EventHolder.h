#pragma once
// Holds one combined callback taking a T; a new holder's list is empty.

#include "game/events/Callback.h"

namespace Zavo::Managers::Events {

template <class T>
class EventHolder {
public:
    CallbackList<T> OnEvent;
};

}  // namespace Zavo::Managers::Events
