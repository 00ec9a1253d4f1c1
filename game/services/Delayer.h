#pragma once
// Runs a callback after some seconds of game time; the returned id cancels it.
//
//   int id = Zavo::Utility::Delayer::Delay(1.5f, [] { ShowFailPanel(); });
//   Zavo::Utility::Delayer::CancelDelay(id);
//
// The delay is checked once per frame: the callback runs on the first frame at which game time
// has reached the end, so it waits while the time scale is 0. A duration of 0 or less runs the
// callback before Delay returns. Delays belong to no component and survive scene changes.

#include <functional>
#include <vector>

namespace Zavo::Utility {

class Delayer {
public:
    static int Delay(float duration, std::function<void()> action);
    // Marks the delay as cancelled; an id cancelled twice is listed once.
    static void CancelDelay(int delayId);

    // Ids cancelled whose delay has not ended yet (and ids that never ran or already ended: they
    // stay listed and are never drawn again).
    static const std::vector<int>& CancelledDelays() { return cancelledDelays; }

private:
    static void Finish(int delayId, const std::function<void()>& action);

    static inline std::vector<int> cancelledDelays;
};

}  // namespace Zavo::Utility
