#include "engine/platform/KeyEvents.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Entry {
    int id;
    KeyEvents::Listener listener;
};

struct KeyState {
    std::vector<Entry> listeners;
    int nextId = 1;
};

KeyState& State() {
    // Never destroyed: listeners may leave at static destruction.
    static KeyState* state = new KeyState;
    return *state;
}

}  // namespace

int KeyEvents::AddPressListener(Listener listener) {
    KeyState& s = State();
    const int id = s.nextId++;
    s.listeners.push_back({id, std::move(listener)});
    return id;
}

void KeyEvents::RemoveListener(int id) {
    std::erase_if(State().listeners, [id](const Entry& e) { return e.id == id; });
}

void KeyEvents::DispatchPress(Key key) {
    // A snapshot: listeners may add or remove listeners (themselves included) while they run.
    const std::vector<Entry> snapshot = State().listeners;
    for (const Entry& e : snapshot) {
        const auto& live = State().listeners;
        const bool stillThere =
            std::any_of(live.begin(), live.end(), [&](const Entry& l) { return l.id == e.id; });
        if (stillThere) e.listener(key);
    }
}

size_t KeyEvents::listenerCount() {
    return State().listeners.size();
}

}  // namespace engine
