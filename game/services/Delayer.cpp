/*
 * Turns a delay into a per-frame check against a fixed end time. CancelDelay only notes the id;
 * the timer runs on, and Finish looks the id up at the end to decide whether the callback runs.
 */
#include "game/services/Delayer.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/timer/Timer.h"

namespace Zavo::Utility {

namespace {
bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

int Delayer::Delay(float duration, std::function<void()> action) {
    int id = 0;
    do {
        // Redrawn while listed as cancelled, since Finish would swallow a new delay with such an
        // id.
        id = engine::Random::Range(0, std::numeric_limits<int>::max());
    } while (Contains(cancelledDelays, id));

    const double end = engine::Time::time() + duration;
    // Negated so that a NaN duration also finishes at once instead of never comparing true.
    if (!(engine::Time::time() < end)) {
        Finish(id, action);
        return id;
    }
    // The handle is only an id; the stream disposes itself once the end is reached.
    auto self = std::make_shared<engine::Timer>();
    *self = engine::Timer::EveryFrame([self, id, end, action = std::move(action)] {
        if (engine::Time::time() < end) return;
        self->Dispose();
        Finish(id, action);
    });
    return id;
}

void Delayer::Finish(int delayId, const std::function<void()>& action) {
    auto it = std::find(cancelledDelays.begin(), cancelledDelays.end(), delayId);
    if (it != cancelledDelays.end()) {
        // The mark is used up, so the id may be drawn again.
        cancelledDelays.erase(it);
        return;
    }
    if (action) action();
}

void Delayer::CancelDelay(int delayId) {
    if (!Contains(cancelledDelays, delayId)) cancelledDelays.push_back(delayId);
}

}  // namespace Zavo::Utility
