#include "game/services/TimerUtils.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace Zavo::Utility {

namespace {
// Wraps `action` so the timer disposes itself instead of acting once `obj` is gone. Binding to a
// component would also drop the timer when the node is merely deactivated, which is not wanted.
template <class Make>
engine::Timer WhileAlive(engine::Node* obj, std::function<void()> action, Make make) {
    auto self = std::make_shared<engine::Timer>();
    *self = make([self, life = engine::Ref<engine::Node>(obj), action = std::move(action)] {
        if (!life) {
            self->Dispose();
            return;
        }
        if (action) action();
    });
    return *self;
}
}  // namespace

engine::Timer TimerUtils::Delay(float second, std::function<void()> action) {
    return engine::Timer::After(second, std::move(action));
}

engine::Timer TimerUtils::Interval(float second, std::function<void()> action) {
    return engine::Timer::Interval(second, std::move(action));
}

engine::Timer TimerUtils::Delay(float second, std::function<void()> action, engine::Node* obj) {
    return WhileAlive(obj, std::move(action), [second](std::function<void()> wrapped) {
        return engine::Timer::After(second, std::move(wrapped));
    });
}

engine::Timer TimerUtils::Interval(float second, std::function<void()> action, engine::Node* obj) {
    return WhileAlive(obj, std::move(action), [second](std::function<void()> wrapped) {
        return engine::Timer::Interval(second, std::move(wrapped));
    });
}

}  // namespace Zavo::Utility
