// A raise calls neighbouring listeners of one class in one go; these cases pin down that order,
// liveness and mid-raise changes are still decided per callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/events/EventManager.h"

using namespace Zavo::Managers::Events;

namespace {

// Global because Free has no target object that could carry a log pointer. The fixture points it
// at its own log and clears it after each test, so these listeners may only run while a fixture is
// set up.
std::vector<std::string>* g_log = nullptr;

struct Named {
    std::string name;
    void OnEvent(EventArgs*) { g_log->push_back(name); }
    void OnBare() { g_log->push_back(name + ":bare"); }
};

struct Tracked : engine::Object {
    std::string name;
    Tracked* victim = nullptr;  // destroyed by this one's call
    void OnEvent(EventArgs*) {
        g_log->push_back(name);
        // Deleting null does nothing, so a listener without a victim just logs its name. The
        // pointer is cleared afterwards so that a later call cannot delete the same object twice.
        delete victim;
        victim = nullptr;
    }
};

void Free(EventArgs*) {
    g_log->push_back("free");
}

class EventRaiseOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        bus.Initialize();
    }
    void TearDown() override { g_log = nullptr; }

    EventManager bus;
    std::vector<std::string> log;
};

// Neighbours of one class stand next to other kinds of callback here, and b appears on both sides
// of them. Grouping by class beyond direct neighbours would pull the last c and b forward and
// break the expected order.
TEST_F(EventRaiseOrderTest, MixedKindsOfCallbacksRunInRegistrationOrder) {
    Named a{"a"}, b{"b"}, c{"c"};
    const EventTypes e = EventTypes::StageCompleted;
    bus.Register(e, EventAction::Bind<&Named::OnEvent>(&a));
    bus.Register(e, EventAction::Bind<&Named::OnEvent>(&b));
    bus.Register(e, EventAction(&Free));
    bus.Register(e, EventAction::Bind<&Named::OnBare>(&a));
    bus.Register(e, EventAction::Keyed(&c, "Shout", [](EventArgs*) { g_log->push_back("keyed"); }));
    bus.Register(e, EventAction::Bind<&Named::OnEvent>(&c));
    bus.Register(e, EventAction::Bind<&Named::OnEvent>(&b));
    bus.InvokeEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "free", "a:bare", "keyed", "c", "b"}));

    // Removing from the middle of a run of one class keeps the rest in order.
    log.clear();
    // b stays in second place because the search runs from the end. Removing a's OnEvent leaves
    // its OnBare registered, as the operation differs.
    bus.Unregister(e, EventAction::Bind<&Named::OnEvent>(&b));  // the last registration of b
    bus.Unregister(e, EventAction::Bind<&Named::OnEvent>(&a));
    bus.InvokeEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "free", "a:bare", "keyed", "c"}));
}

TEST_F(EventRaiseOrderTest, AListenerDestroyedByAnEarlierOneOfTheSameClassIsSkipped) {
    auto* first = new Tracked;
    auto* second = new Tracked;
    auto* third = new Tracked;
    first->name = "first";
    second->name = "second";
    third->name = "third";
    // first deletes second while the raise is between two neighbours of one class. The check for a
    // living target therefore has to come right before each call, not once for the whole group.
    first->victim = second;
    const EventTypes e = EventTypes::MergeMovingObject;
    for (Tracked* t : {first, second, third})
        bus.Register(e, EventAction::Bind<&Tracked::OnEvent>(t));
    bus.InvokeEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    // second is already gone, deleted by first. None of the three was unregistered, so the next
    // raise meets only dead targets and must stay silent.
    delete first;
    delete third;
    log.clear();
    bus.InvokeEvent(e);
    EXPECT_TRUE(log.empty());
}

// The first raise starts with one, editor, two and calls all three, although editor has by then
// removed two and added late. The second starts with one, editor, late; editor registers late
// again, but that copy has to wait, so late is logged once.
TEST_F(EventRaiseOrderTest, ARemovalOrRegistrationInsideARunOnlyReachesLaterRaises) {
    struct Editor {
        EventManager* bus;
        Named* next;
        Named* added;
        void OnEvent(EventArgs*) {
            g_log->push_back("editor");
            bus->Unregister(EventTypes::LevelLoaded, EventAction::Bind<&Named::OnEvent>(next));
            bus->Register(EventTypes::LevelLoaded, EventAction::Bind<&Named::OnEvent>(added));
        }
    };
    Named one{"one"}, two{"two"}, late{"late"};
    Editor editor{&bus, &two, &late};
    bus.Register(EventTypes::LevelLoaded, EventAction::Bind<&Named::OnEvent>(&one));
    bus.Register(EventTypes::LevelLoaded, EventAction::Bind<&Editor::OnEvent>(&editor));
    bus.Register(EventTypes::LevelLoaded, EventAction::Bind<&Named::OnEvent>(&two));
    bus.InvokeEvent(EventTypes::LevelLoaded);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "editor", "two"}));
    log.clear();
    bus.InvokeEvent(EventTypes::LevelLoaded);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "editor", "late"}));
}

}  // namespace
