/*
 * Tests the event bus on its own, without booting the game: call order, callback equality, removal
 * at the end of a level, the separate stationary chain, the raise hook and event types outside the
 * table. Listeners append to one shared log of strings, so a single comparison checks who ran, in
 * which order and with what payload. Tests that raise more than once clear the log in between,
 * because a change made during one raise may only show in the next. The raise hook is static
 * rather than part of a bus, so the test that sets it also has to clear it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/events/EventManager.h"

using namespace Zavo::Managers::Events;

namespace {

// Records every call as "name:event-or-value" so tests compare whole call orders.
struct Listener {
    explicit Listener(std::vector<std::string>* log, std::string name)
        : log(log), name(std::move(name)) {}
    void OnEvent(EventArgs* args) {
        // A null args or another payload type makes the cast null, and then the name is logged
        // alone: IntArgs(4) gives "a:4", a raise without payload gives "a".
        auto* ints = dynamic_cast<IntArgs*>(args);
        log->push_back(name + (ints ? ":" + std::to_string(ints->value) : ""));
    }
    void OnOther(EventArgs*) { log->push_back(name + ":other"); }
    // Takes no args, which shows that Bind accepts handlers of both shapes.
    void OnBare() { log->push_back(name + ":bare"); }

    std::vector<std::string>* log;
    std::string name;
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { bus.Initialize(); }

    EventManager bus;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
};

// Registrations are not merged, and one Unregister takes away one of them, searching from the end.
// From a, b, a it leaves a, b; removing the first match would leave b, a.
TEST_F(EventManagerTest, RaiseWithoutListenersDoesNothingAndPayloadReachesListeners) {
    IntArgs args(4);
    bus.InvokeEvent(EventTypes::LevelStart, &args);
    EXPECT_TRUE(log.empty());

    bus.Register(EventTypes::LevelStart, EventAction::Bind<&Listener::OnEvent>(&a));
    bus.Register(EventTypes::LevelStart, EventAction::Bind<&Listener::OnEvent>(&b));
    bus.Register(EventTypes::LevelStart,
                 EventAction::Bind<&Listener::OnEvent>(&a));  // twice: runs twice
    bus.InvokeEvent(EventTypes::LevelStart, &args);
    EXPECT_EQ(log, (std::vector<std::string>{"a:4", "b:4", "a:4"}));

    log.clear();
    bus.Unregister(EventTypes::LevelStart,
                   EventAction::Bind<&Listener::OnEvent>(&a));  // removes the last
    bus.Unregister(EventTypes::LevelStart,
                   EventAction::Bind<&Listener::OnEvent>(&c));  // not there: no-op
    bus.InvokeEvent(EventTypes::LevelStart, &args);
    EXPECT_EQ(log, (std::vector<std::string>{"a:4", "b:4"}));
}

struct DerivedListener : Listener {
    using Listener::Listener;
};

// The callback is registered through the derived pointer and removed through the base pointer.
// Both must yield the same target and operation, or the removal would find nothing and "d" would
// be logged.
TEST_F(EventManagerTest, InheritedOperationMatchesThroughEitherPointer) {
    DerivedListener d(&log, "d");
    bus.Register(EventTypes::GetNewStage, EventAction::Bind<&Listener::OnEvent>(&d));
    bus.Unregister(EventTypes::GetNewStage,
                   EventAction::Bind<&Listener::OnEvent>(static_cast<Listener*>(&d)));
    bus.InvokeEvent(EventTypes::GetNewStage);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, CallbackEqualityIsByTargetAndOperation) {
    struct Case {
        EventAction x, y;
        bool equal;
    };
    // Captureless lambdas, so the unary plus below can turn them into plain function pointers,
    // which have no target object. In the Keyed cases every lambda has its own type, so two of
    // them can only be equal through target and key, not through the function.
    static auto freeA = [](EventArgs*) {};
    static auto freeB = [](EventArgs*) {};
    const Case cases[] = {
        {EventAction::Bind<&Listener::OnEvent>(&a), EventAction::Bind<&Listener::OnEvent>(&a),
         true},
        {EventAction::Bind<&Listener::OnEvent>(&a), EventAction::Bind<&Listener::OnEvent>(&b),
         false},
        {EventAction::Bind<&Listener::OnEvent>(&a), EventAction::Bind<&Listener::OnOther>(&a),
         false},
        {EventAction::Bind<&Listener::OnBare>(&a), EventAction::Bind<&Listener::OnBare>(&a), true},
        {EventAction(+freeA), EventAction(+freeA), true},
        {EventAction(+freeA), EventAction(+freeB), false},
        {EventAction::Keyed(&a, "k", [](EventArgs*) {}),
         EventAction::Keyed(&a, "k", [](EventArgs*) {}), true},
        {EventAction::Keyed(&a, "k", [](EventArgs*) {}),
         EventAction::Keyed(&a, "j", [](EventArgs*) {}), false},
        {EventAction::Keyed(&a, "k", [](EventArgs*) {}),
         EventAction::Keyed(&b, "k", [](EventArgs*) {}), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].x == cases[i].y, cases[i].equal) << "case " << i;
}

// Handlers that change the bus while it raises.
struct Mutator {
    EventManager* bus;
    std::vector<std::string>* log;
    Listener* late;
    Listener* victim;
    // Registers for the same event that is being raised, so the list changes while it is being
    // walked.
    void AddLate(EventArgs*) {
        log->push_back("addLate");
        bus->Register(EventTypes::LevelLoaded, EventAction::Bind<&Listener::OnEvent>(late));
    }
    void RemoveVictim(EventArgs*) {
        log->push_back("removeVictim");
        bus->Unregister(EventTypes::LevelLoaded, EventAction::Bind<&Listener::OnEvent>(victim));
    }
};

// The first raise starts with addLate, removeVictim, b and ends with c in place of b. The second
// raise adds c once more and finds no b to remove, but that further c also has to wait, so c is
// logged once.
TEST_F(EventManagerTest, RaiseWorksOnTheListAsItWasWhenItBegan) {
    Mutator m{&bus, &log, &c, &b};
    bus.Register(EventTypes::LevelLoaded, EventAction::Bind<&Mutator::AddLate>(&m));
    bus.Register(EventTypes::LevelLoaded, EventAction::Bind<&Mutator::RemoveVictim>(&m));
    bus.Register(EventTypes::LevelLoaded, EventAction::Bind<&Listener::OnEvent>(&b));

    bus.InvokeEvent(EventTypes::LevelLoaded);
    // b was removed during the raise but comes later, so it still runs; c waits for the next raise.
    EXPECT_EQ(log, (std::vector<std::string>{"addLate", "removeVictim", "b"}));

    log.clear();
    bus.InvokeEvent(EventTypes::LevelLoaded);
    EXPECT_EQ(log, (std::vector<std::string>{"addLate", "removeVictim", "c"}));
}

TEST_F(EventManagerTest, AutoUnregisterRunsFirstOnLevelEnd) {
    for (EventTypes end : {EventTypes::LevelFinish, EventTypes::LevelRestart}) {
        SCOPED_TRACE(std::string(EventTypeName(end)));
        // A new bus for each end event, since b is registered for good and would otherwise carry
        // over into the second round.
        EventManager fresh;
        fresh.Initialize();
        log.clear();
        fresh.Register(EventTypes::StageCompleted, EventAction::Bind<&Listener::OnEvent>(&a), true);
        fresh.Register(EventTypes::StageCompleted, EventAction::Bind<&Listener::OnEvent>(&b),
                       false);
        fresh.Register(end, EventAction::Bind<&Listener::OnEvent>(&c), true);

        fresh.InvokeEvent(end);  // c was registered for this very event: still called this time
        EXPECT_EQ(log, (std::vector<std::string>{"c"}));
        // The record is used up by the end of the level, so a later end has nothing left to
        // remove.
        EXPECT_TRUE(fresh.AutoUnregisterEvents().empty());

        log.clear();
        // Logs nothing, because c went with the first end. The StageCompleted raise that follows
        // reaches b alone, as a was registered with the auto flag and b without it.
        fresh.InvokeEvent(end);
        fresh.InvokeEvent(EventTypes::StageCompleted);
        EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    }
}

// A manager registered for LevelFinish long before the level's callbacks finds them already gone.
struct EndOfLevelWatcher {
    EventManager* bus;
    // Starts at a value the test never expects, so a 0 afterwards proves that the handler ran and
    // read an empty list.
    size_t seen = 99;
    void OnLevelFinish(EventArgs*) { seen = bus->Entry(EventTypes::StageCompleted).size(); }
};

// The watcher registers first and still sees no StageCompleted listeners, so the automatic removal
// does not depend on its place in the LevelFinish list. Two listeners are used to show that the
// whole batch is gone, not just one.
TEST_F(EventManagerTest, AutoUnregisterRunsBeforeEveryOtherEndOfLevelHandler) {
    EndOfLevelWatcher watcher{&bus};
    bus.Register(EventTypes::LevelFinish,
                 EventAction::Bind<&EndOfLevelWatcher::OnLevelFinish>(&watcher));
    bus.Register(EventTypes::StageCompleted, EventAction::Bind<&Listener::OnEvent>(&a), true);
    bus.Register(EventTypes::StageCompleted, EventAction::Bind<&Listener::OnEvent>(&b), true);
    bus.InvokeEvent(EventTypes::LevelFinish);
    EXPECT_EQ(watcher.seen, 0u);
}

// Removing a callback by hand empties its table entry but keeps the auto record, so the two sizes
// may differ. The stationary chain behaves otherwise: its unregister drops the record too.
TEST_F(EventManagerTest, UnregisterLeavesTheAutoRecordAlone) {
    bus.Register(EventTypes::StageCompleted, EventAction::Bind<&Listener::OnEvent>(&a), true);
    bus.Unregister(EventTypes::StageCompleted, EventAction::Bind<&Listener::OnEvent>(&a));
    EXPECT_EQ(bus.AutoUnregisterEvents().size(), 1u);
    EXPECT_TRUE(bus.Entry(EventTypes::StageCompleted).empty());
}

// The same event type has two independent lists. InvokeEvent reaches only the table entry and
// RunOnStationary only the chain, so a callback in one is not heard through the other. The payload
// is no IntArgs, hence the bare names in the log.
TEST_F(EventManagerTest, OnStationaryChainIsSeparateFromTheTable) {
    bus.Register(EventTypes::OnStationary, EventAction::Bind<&Listener::OnEvent>(&a));
    bus.RegisterOnStationary(EventAction::Bind<&Listener::OnEvent>(&b));
    Vector3Args where(1, 2, 3);

    bus.InvokeEvent(EventTypes::OnStationary, &where);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    bus.RunOnStationary(&where);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(EventManagerTest, OnStationaryAutoRemovalHappensOnceAndUnregisterDropsItsRecord) {
    Vector3Args where;
    bus.RegisterOnStationary(EventAction::Bind<&Listener::OnEvent>(&a), true);
    bus.RegisterOnStationary(EventAction::Bind<&Listener::OnEvent>(&b), true);
    bus.UnregisterOnStationary(EventAction::Bind<&Listener::OnEvent>(&b));
    // Only a's record is left, because unregistering b removed its record together with the
    // callback.
    ASSERT_EQ(bus.FastEvents().size(), 1u);
    EXPECT_TRUE(bus.FastEvents()[0].callback == EventAction::Bind<&Listener::OnEvent>(&a));

    bus.InvokeEvent(EventTypes::LevelFinish);
    bus.RunOnStationary(&where);
    EXPECT_TRUE(log.empty());

    // Registered again for good: a later end of level must not take it away.
    bus.RegisterOnStationary(EventAction::Bind<&Listener::OnEvent>(&a), false);
    // If a's first auto record had outlived LevelFinish, this second end of level would match it
    // against the new, permanent registration and remove that.
    bus.InvokeEvent(EventTypes::LevelRestart);
    bus.RunOnStationary(&where);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, DestroyedObjectTargetIsSkipped) {
    struct Target : engine::Object {
        // Counts through a pointer to the test's own variable, which can still be read once the
        // target has been deleted.
        int* calls;
        void OnEvent(EventArgs*) { ++*calls; }
    };
    int calls = 0;
    auto* target = new Target();
    target->calls = &calls;
    bus.Register(EventTypes::MergeMovingObject, EventAction::Bind<&Target::OnEvent>(target));
    bus.InvokeEvent(EventTypes::MergeMovingObject);
    // Deleted without unregistering: the bus still holds the callback and must notice by itself
    // that its engine::Object target is gone. The count stays at 1.
    delete target;
    bus.InvokeEvent(EventTypes::MergeMovingObject);
    EXPECT_EQ(calls, 1);
}

struct HookLog {
    std::vector<std::string> lines;
    // self is the pointer that was given to SetRaiseHook. args is null for a raise without
    // payload, such as MergeMovingObject below, and then the line is just the event name.
    static void Record(void* self, EventTypes type, const EventArgs* args) {
        std::string line(EventTypeName(type));
        if (args) args->AppendFields(line);
        static_cast<HookLog*>(self)->lines.push_back(line);
    }
};

// Nothing is registered on this bus, so the hook hears raises that have no listener at all.
TEST_F(EventManagerTest, RaiseHookSeesEveryRaiseWithItsPayload) {
    HookLog hook;
    EventManager::SetRaiseHook(&HookLog::Record, &hook);
    IntArgs level(0);
    CurrencyArgs coins(1, 25, true);
    LevelLoadedArgs loaded(LoadSceneType::LevelScene, 2, 10, false, true, false);
    FloatArgs delay(0.3f);
    bus.InvokeEvent(EventTypes::LevelStart, &level);
    bus.InvokeEvent(EventTypes::MergeMovingObject);
    bus.InvokeEvent(EventTypes::CurrencyEarned, &coins);
    bus.InvokeEvent(EventTypes::LevelLoaded, &loaded);
    bus.InvokeEvent(EventTypes::WinGameInfoPanelOpen, &delay);
    // The hook points at a local, so it must be cleared before the test ends. The LevelFail raise
    // after it must leave no line, which is why it is absent from the expected list.
    EventManager::SetRaiseHook(nullptr, nullptr);
    bus.InvokeEvent(EventTypes::LevelFail);

    EXPECT_EQ(hook.lines,
              (std::vector<std::string>{
                  "LevelStart value=0", "MergeMovingObject",
                  "CurrencyEarned currencyId=1 changeAmount=25 addIncrementally=true",
                  "LevelLoaded LoadSceneType=LevelScene tutorialLevelCount=2 totalLevelCount=10 "
                  "shuffle=false sceneMode=true useManagerSceneLightSettings=false",
                  "WinGameInfoPanelOpen value=0.3"}));
}

// Register, InvokeEvent and Unregister each log one line and change nothing, so index 1 is the
// raise. The 33 in the expected text is kEventTypesCount + 5 with a count of 28: adding an event
// type means updating that text.
TEST_F(EventManagerTest, EventTypeOutsideTheTableIsReportedAndIgnored) {
    std::vector<std::string> lines;
    engine::ScopedLogSink sink(
        [&](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    const auto bogus = static_cast<EventTypes>(kEventTypesCount + 5);
    bus.Register(bogus, EventAction::Bind<&Listener::OnEvent>(&a));
    bus.InvokeEvent(bogus);
    bus.Unregister(bogus, EventAction::Bind<&Listener::OnEvent>(&a));
    EXPECT_TRUE(log.empty());
    // Must be fatal, since the next check indexes into lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "InvokeEvent: no event type 33");
}

TEST(EventTypesTest, NamesCoverTheTable) {
    EXPECT_EQ(EventTypeName(EventTypes::LevelStart), "LevelStart");
    EXPECT_EQ(EventTypeName(EventTypes::PreLevelSuccess), "PreLevelSuccess");
    EXPECT_EQ(EventTypeName(static_cast<EventTypes>(kEventTypesCount)), "Unknown");
    // Walks every valid index, so an enum value added without a name fails here and prints its
    // number. The count itself is the first value past the end and gives "Unknown".
    for (size_t i = 0; i < kEventTypesCount; ++i)
        EXPECT_NE(EventTypeName(static_cast<EventTypes>(i)), "Unknown") << i;
}

TEST(Vector3ArgsTest, ConversionsAndReset) {
    Vector3Args v(engine::Vec3{1, 2, 3});
    EXPECT_EQ(v.ToVector(), (engine::Vec3{1, 2, 3}));
    v.FromVector({4, 5, 6});
    EXPECT_EQ(v.ToVector(), (engine::Vec3{4, 5, 6}));
    // Reset must bring back the default vector and keep nothing of 4, 5, 6.
    v.Reset();
    EXPECT_EQ(v.ToVector(), engine::Vec3{});
}

}  // namespace
