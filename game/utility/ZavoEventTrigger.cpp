#include "game/utility/ZavoEventTrigger.h"

namespace Zavo::Utility {

void ZavoEventTrigger::Raise() {
    // By index over the count at the start: a callback may add to the list (and so move it).
    const size_t count = myEvent.size();
    for (size_t i = 0; i < count && i < myEvent.size(); ++i) {
        std::function<void()> callback = myEvent[i];  // survives the list changing under it
        if (callback) callback();
    }
}

}  // namespace Zavo::Utility
