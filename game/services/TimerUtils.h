#pragma once
// One-shot and repeating timers behind four calls, each returning a handle that stops the timer
// when disposed. They count game time (the timer library's default clock).
//
//   engine::Timer t = Zavo::Utility::TimerUtils::Interval(0.5f, [] { Blink(); }, node);
//   t.Dispose();
//
// The forms with a node end once that node is destroyed: the action never runs afterwards.

#include <functional>

#include "engine/timer/Timer.h"

namespace engine {
class Node;
}

namespace Zavo::Utility {

class TimerUtils {
public:
    TimerUtils() = delete;

    static engine::Timer Delay(float second, std::function<void()> action);
    // First call after one period.
    static engine::Timer Interval(float second, std::function<void()> action);
    static engine::Timer Delay(float second, std::function<void()> action, engine::Node* obj);
    static engine::Timer Interval(float second, std::function<void()> action, engine::Node* obj);
};

}  // namespace Zavo::Utility
