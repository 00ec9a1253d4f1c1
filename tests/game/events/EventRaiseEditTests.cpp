// Registrations stay in place while a raise walks them; one removed meanwhile is only marked and is
// dropped after the outermost raise. These cases pin down what every raise sees around such marks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/events/EventManager.h"

using namespace Zavo::Managers::Events;

namespace {

constexpr EventTypes kEvent = EventTypes::StageCompleted;

class EventRaiseEditTest : public ::testing::Test {
protected:
    void SetUp() override { bus.Initialize(); }

    // Each listener logs its name and then runs its own action (if any) during the raise.
    struct Listener {
        EventRaiseEditTest* test;
        std::string name;
        // May be empty, in which case the listener only logs. It can also be set or cleared after
        // construction, which the tests use to change a listener between raises.
        std::function<void()> action;
        void OnEvent(EventArgs*) {
            test->log.push_back(name);
            if (action) action();
        }
    };
    // Builds a new callback on each call. It still works for Unregister because callbacks compare
    // by target and operation, not by identity.
    EventAction Of(Listener& l) { return EventAction::Bind<&Listener::OnEvent>(&l); }
    void Raise() { bus.InvokeEvent(kEvent); }
    // Clears the log first, so an action that raises from inside a raise has to use Raise() or it
    // would wipe what the outer raise has logged so far.
    std::vector<std::string> RaiseAndTake() {
        log.clear();
        Raise();
        return log;
    }

    EventManager bus;
    std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_F(EventRaiseEditTest, ANestedRaiseSkipsWhatWasRemovedBeforeItWhileTheOuterStillCallsIt) {
    Listener later{this, "later", {}};
    bool nested = false;
    Listener editor{this, "editor", [&] {
                        // The inner raise calls editor again; without this guard it would nest
                        // without end.
                        if (nested) return;
                        nested = true;
                        bus.Unregister(kEvent, Of(later));
                        log.push_back("inner:");
                        Raise();
                        log.push_back(":inner");
                    }};
    bus.Register(kEvent, Of(editor));
    bus.Register(kEvent, Of(later));
    // The outer raise calls editor, which removes later and starts the inner raise. The inner one
    // began after the removal and sees editor only, while the outer one began before it and still
    // goes on to later.
    EXPECT_EQ(RaiseAndTake(), (Names{"editor", "inner:", "editor", ":inner", "later"}));
    EXPECT_EQ(RaiseAndTake(), (Names{"editor"}));
}

// Each raise removes one registration but runs the list it started with: two calls of twice, then
// one, then none. Only remover is left, and its last Unregister finds nothing.
TEST_F(EventRaiseEditTest, TwiceRegisteredListenerRemovedOnceDuringARaiseRunsTwiceThenOnce) {
    Listener twice{this, "twice", {}};
    Listener remover{this, "remover", [&] { bus.Unregister(kEvent, Of(twice)); }};
    bus.Register(kEvent, Of(remover));
    bus.Register(kEvent, Of(twice));
    bus.Register(kEvent, Of(twice));
    EXPECT_EQ(RaiseAndTake(), (Names{"remover", "twice", "twice"}));
    // The second raise removes the remaining one as well, yet still calls it.
    EXPECT_EQ(RaiseAndTake(), (Names{"remover", "twice"}));
    EXPECT_EQ(RaiseAndTake(), (Names{"remover"}));
    EXPECT_EQ(bus.Entry(kEvent).size(), 1u);
}

TEST_F(EventRaiseEditTest, AListenerThatRemovesAndRegistersItselfAgainRunsOncePerRaise) {
    Listener self{this, "self", {}};
    // Assigned after construction because the lambda refers to self.
    self.action = [&] {
        bus.Unregister(kEvent, Of(self));
        // The new registration goes to the end and waits for the next raise, so self does not run
        // a second time in this one. Each raise removes one and adds one, which keeps the size at
        // 2.
        bus.Register(kEvent, Of(self));
    };
    Listener tail{this, "tail", {}};
    bus.Register(kEvent, Of(self));
    bus.Register(kEvent, Of(tail));
    EXPECT_EQ(RaiseAndTake(), (Names{"self", "tail"}));
    // It now stands after tail: registration order is kept for the new registration.
    EXPECT_EQ(RaiseAndTake(), (Names{"tail", "self"}));
    EXPECT_EQ(bus.Entry(kEvent).size(), 2u);
}

// The new registration comes too late for the running raise and is gone before the next one. Every
// raise repeats the pair, and the list must not grow from it.
TEST_F(EventRaiseEditTest, RegisteredAndRemovedWithinOneRaiseIsNeverCalled) {
    Listener fleeting{this, "fleeting", {}};
    Listener editor{this, "editor", [&] {
                        bus.Register(kEvent, Of(fleeting));
                        bus.Unregister(kEvent, Of(fleeting));
                    }};
    bus.Register(kEvent, Of(editor));
    EXPECT_EQ(RaiseAndTake(), (Names{"editor"}));
    EXPECT_EQ(RaiseAndTake(), (Names{"editor"}));
    EXPECT_EQ(bus.Entry(kEvent).size(), 1u);
}

// Entry() leaves out marked registrations at once: during the raise it reads reader, b, so the
// size is 2 and index 1 is b. The raise itself still calls a.
TEST_F(EventRaiseEditTest, TheListAsReadDuringARaiseAlreadyLacksWhatWasRemoved) {
    Listener a{this, "a", {}}, b{this, "b", {}};
    struct Reading {
        size_t size = 0;
        bool firstIsB = false;
    } reading;
    Listener reader{this, "reader", [&] {
                        bus.Unregister(kEvent, Of(a));
                        reading.size = bus.Entry(kEvent).size();
                        reading.firstIsB = bus.Entry(kEvent)[1] == Of(b);
                    }};
    bus.Register(kEvent, Of(reader));
    bus.Register(kEvent, Of(a));
    bus.Register(kEvent, Of(b));
    EXPECT_EQ(RaiseAndTake(), (Names{"reader", "a", "b"}));
    EXPECT_EQ(reading.size, 2u);
    EXPECT_TRUE(reading.firstIsB);
}

TEST_F(EventRaiseEditTest, RegistrationsMadeWhileRaisingMoveTheArrayWithoutLosingTheRaise) {
    // Enough registrations from inside the raise to make the array grow several times.
    std::vector<Listener> added;
    added.reserve(64);
    for (int i = 0; i < 64; ++i) added.push_back({this, "added", {}});
    Listener grower{this, "grower", [&] {
                        // The callbacks point at the elements of added, so that vector must keep
                        // its size from here on.
                        for (auto& l : added) bus.Register(kEvent, Of(l));
                    }};
    Listener tail{this, "tail", {}};
    bus.Register(kEvent, Of(grower));
    bus.Register(kEvent, Of(tail));
    EXPECT_EQ(RaiseAndTake(), (Names{"grower", "tail"}));
    // Without this the second raise would register all 64 again. The expected size is grower, tail
    // and the 64 added, 66 names in all.
    grower.action = nullptr;
    const Names next = RaiseAndTake();
    EXPECT_EQ(next.size(), 2u + added.size());
    EXPECT_EQ(next.back(), "added");
}

TEST_F(EventRaiseEditTest, ATableEntryReplacedDuringItsRaiseKeepsTheRunningRaiseIntact) {
    Listener old{this, "old", {}};
    // Initialize() drops every registration, replacer's own included, while the raise is still
    // walking them. The running raise must finish with old, and the next one finds an empty list.
    Listener replacer{this, "replacer", [&] { bus.Initialize(); }};
    bus.Register(kEvent, Of(replacer));
    bus.Register(kEvent, Of(old));
    EXPECT_EQ(RaiseAndTake(), (Names{"replacer", "old"}));
    EXPECT_TRUE(RaiseAndTake().empty());
}

}  // namespace
