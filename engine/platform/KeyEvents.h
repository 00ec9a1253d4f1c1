#pragma once
// Keys the window heard, for tools that answer a key (the debug overlay's F1). Platforms report
// presses as they come, between frames on the main thread; listeners run at once.
//
//   int id = engine::KeyEvents::AddPressListener([](engine::Key key) {
//       if (key == engine::Key::F1) ToggleOverlay();
//   });
//   engine::KeyEvents::RemoveListener(id);
//
// The desktop window reports the function keys and Escape; the browser and headless runs report
// none (their pages and scripts have their own options).

#include <functional>

namespace engine {

enum class Key { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, Escape };

class KeyEvents {
public:
    using Listener = std::function<void(Key)>;

    static int AddPressListener(Listener listener);
    // Removing an unknown id does nothing; a listener may remove itself while it runs.
    static void RemoveListener(int id);
    // Platforms: a key went down (repeats of a held key are not presses).
    static void DispatchPress(Key key);
    static size_t listenerCount();
};

}  // namespace engine
