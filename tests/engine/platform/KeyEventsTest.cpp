/*
 * Checks that key presses reach the registered listeners and that removal takes effect at once,
 * even in the middle of a press. The listener list is static, so each test removes what it added
 * and ends by checking that the list is empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/KeyEvents.h"

namespace engine {
namespace {

TEST(KeyEventsTest, PressesReachEveryListenerUntilItLeaves) {
    std::vector<Key> first, second;
    const int a = KeyEvents::AddPressListener([&](Key k) { first.push_back(k); });
    const int b = KeyEvents::AddPressListener([&](Key k) { second.push_back(k); });
    KeyEvents::DispatchPress(Key::F1);
    KeyEvents::RemoveListener(a);
    KeyEvents::DispatchPress(Key::Escape);
    KeyEvents::RemoveListener(b);
    KeyEvents::DispatchPress(Key::F2);
    EXPECT_EQ(first, (std::vector<Key>{Key::F1}));
    EXPECT_EQ(second, (std::vector<Key>{Key::F1, Key::Escape}));
    EXPECT_EQ(KeyEvents::listenerCount(), 0u);
    KeyEvents::RemoveListener(12345);  // unknown: nothing happens
}

TEST(KeyEventsTest, AListenerRemovedDuringAPressIsNotCalledForIt) {
    int laterCalls = 0, selfCalls = 0;
    int later = 0;
    int self = 0;
    // The lambda captures self and later by reference, because both ids are assigned only after it
    // has been registered. By the time a press runs it, they hold the real values.
    self = KeyEvents::AddPressListener([&](Key) {
        ++selfCalls;
        KeyEvents::RemoveListener(self);   // leaves while it runs
        KeyEvents::RemoveListener(later);  // and takes the next one with it
    });
    later = KeyEvents::AddPressListener([&](Key) { ++laterCalls; });
    KeyEvents::DispatchPress(Key::F1);
    KeyEvents::DispatchPress(Key::F1);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(KeyEvents::listenerCount(), 0u);
}

}  // namespace
}  // namespace engine
