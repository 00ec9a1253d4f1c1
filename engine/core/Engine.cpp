/*
 * Runs the game frame by frame and keeps the list of components whose hooks run. Step calls the
 * installed systems phase by phase and, between them, walks the live list for fixed, normal and
 * late updates; components enter and leave that list as their activity changes. Hooks may change
 * the lists in the shared EngineState while a pass walks them, so removals leave null slots or
 * marks, and CompactLive and SettleSystems tidy up once no pass is running. Destroy only queues;
 * Step drains the queues after the late updates.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct System {
    Engine::SystemId id;
    FramePhase phase;
    int order;
    std::function<void()> run;
    bool removed = false;  // removed during a pass; dropped from the list after it
};

// Phase, then order, then registration (ids only grow).
bool RunsBefore(const System& a, const System& b) {
    if (a.phase != b.phase) return a.phase < b.phase;
    return a.order < b.order;
}

struct EngineState {
    std::vector<Component*> live;  // null slots are removed when no pass is walking the list
    bool liveHoles = false;
    // A depth rather than a flag, since a hook can begin another walk, as OnUpdate does by calling
    // Quit; CompactLive waits until it is back to 0.
    int walking = 0;
    std::vector<Ref<Component>> pendingStarts;
    // Step swaps the pending list in here before looping over it, so a hook that schedules more
    // starts appends to the other vector and cannot invalidate the loop.
    std::vector<Ref<Component>> startsNow;
    std::vector<Ref<Node>> destroyNodes;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<Ref<Node>> destroyNodesNow;
    std::vector<Ref<Component>> destroyComponentsNow;
    std::vector<System> systems;  // sorted by RunsBefore
    std::vector<System> addedDuringPass;
    int systemPasses = 0;
    bool systemsRemovedDuringPass = false;
    std::vector<std::function<void()>> resetHooks;
    Engine::SystemId nextSystem = 1;
    double fixedAccumulator = 0;
    bool quitting = false;
};

EngineState& E() {
    // Never destroyed: scenes torn down during static destruction still unregister from it.
    static EngineState* state = new EngineState;
    return *state;
}

// Slots are read by index because a hook may append and make the vector reallocate. The count is
// fixed up front, so components registered meanwhile wait for the next walk, and a slot nulled
// meanwhile is skipped.
template <class Fn>
void WalkLive(Fn&& fn) {
    EngineState& e = E();
    ++e.walking;
    const size_t count = e.live.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = e.live[i]) fn(c);
    --e.walking;
}

void InsertSystem(System system) {
    auto& list = E().systems;
    // upper_bound lands after equal entries, which keeps registration order: with orders 0, 0, 100
    // in the first phase, a new 0 goes in at index 2.
    list.insert(std::upper_bound(list.begin(), list.end(), system, RunsBefore), std::move(system));
}

// The list never changes shape while a pass walks it: removals only mark, additions wait.
void SettleSystems() {
    EngineState& e = E();
    // Only the outermost pass settles; a nested one returns here because an outer loop is still
    // indexing the list.
    if (e.systemPasses > 0) return;
    if (e.systemsRemovedDuringPass) {
        std::erase_if(e.systems, [](const System& s) { return s.removed; });
        e.systemsRemovedDuringPass = false;
    }
    if (!e.addedDuringPass.empty()) {
        for (System& s : e.addedDuringPass) InsertSystem(std::move(s));
        e.addedDuringPass.clear();
    }
}

void RunSystems(FramePhase phase) {
    EngineState& e = E();
    ++e.systemPasses;
    for (size_t i = 0; i < e.systems.size(); ++i) {
        System& s = e.systems[i];
        if (s.phase == phase && !s.removed) s.run();
    }
    --e.systemPasses;
    SettleSystems();
}

}  // namespace

void Engine::CompactLive() {
    EngineState& e = E();
    if (!e.liveHoles || e.walking > 0) return;
    // Slides the survivors down in place, keeping their order: [A, null, B] becomes [A, B] and B's
    // index changes from 2 to 1. The index must be rewritten with the slot, or UnregisterLive
    // would null the wrong one.
    size_t out = 0;
    for (Component* c : e.live) {
        if (!c) continue;
        c->liveIndex_ = static_cast<int32_t>(out);
        e.live[out] = c;
        ++out;
    }
    e.live.resize(out);
    e.liveHoles = false;
}

void Engine::RegisterLive(Component* c) {
    EngineState& e = E();
    c->liveIndex_ = static_cast<int32_t>(e.live.size());
    e.live.push_back(c);
}

void Engine::UnregisterLive(Component* c) {
    EngineState& e = E();
    if (c->liveIndex_ < 0) return;
    e.live[c->liveIndex_] = nullptr;
    c->liveIndex_ = -1;
    e.liveHoles = true;
}

void Engine::ScheduleStart(Component* c) { E().pendingStarts.emplace_back(c); }

size_t Engine::liveComponentCount() {
    size_t n = 0;
    for (Component* c : E().live) n += c != nullptr;
    return n;
}

Engine::SystemId Engine::AddSystem(FramePhase phase, int order, std::function<void()> system) {
    EngineState& e = E();
    SystemId id = e.nextSystem++;
    System added{id, phase, order, std::move(system)};
    if (e.systemPasses > 0)
        e.addedDuringPass.push_back(std::move(added));
    else
        InsertSystem(std::move(added));
    return id;
}

void Engine::RemoveSystem(SystemId id) {
    EngineState& e = E();
    std::erase_if(e.addedDuringPass, [id](const System& s) { return s.id == id; });
    if (e.systemPasses == 0) {
        std::erase_if(e.systems, [id](const System& s) { return s.id == id; });
        return;
    }
    // The running system may be the one removed: its callable must outlive the call.
    for (System& s : e.systems) {
        if (s.id == id && !s.removed) {
            s.removed = true;
            e.systemsRemovedDuringPass = true;
        }
    }
}

void Engine::Destroy(Node* node) {
    if (!node || node->pendingDestroy_) return;
    node->pendingDestroy_ = true;
    E().destroyNodes.emplace_back(node);
}

void Engine::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    E().destroyComponents.emplace_back(component);
}

void Engine::DestroyImmediate(Node* node) {
    if (node) node->DestroyNow();
}

void Engine::DestroyImmediate(Component* component) {
    if (!component) return;
    component->DestroyNow();
    Node* owner = component->node_;
    if (!owner) return;
    auto& list = owner->components_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == component) {
            // Ownership moves out first, so the list is already consistent when the destructor
            // runs at the end of this block.
            std::unique_ptr<Component> freed = std::move(list[i]);
            list.erase(list.begin() + i);
            break;
        }
    }
}

void Engine::Step(float frameSeconds) {
    EngineState& e = E();
    Time::BeginFrame(frameSeconds);

    RunSystems(FramePhase::Input);

    // Fixed steps on game time; capped so a long stall cannot snowball.
    e.fixedAccumulator += Time::deltaTime();
    const double fixedDt = Time::fixedDeltaTime();
    for (int steps = 0; fixedDt > 0 && e.fixedAccumulator >= fixedDt && steps < 8; ++steps) {
        e.fixedAccumulator -= fixedDt;
        // A component that became live since the last frame starts with the updates below;
        // its fixed steps begin once it has.
        WalkLive([](Component* c) {
            if (c->started_) c->OnFixedUpdate();
        });
    }
    // Drops the backlog left by the cap: with a step of 0.02 and 0.5 accumulated, eight steps use
    // 0.16 and the remaining 0.34 is discarded. A remainder below one step is carried over.
    if (e.fixedAccumulator > fixedDt) e.fixedAccumulator = 0;

    // Starts of components that became live since the last frame, then updates.
    e.startsNow.swap(e.pendingStarts);
    for (auto& ref : e.startsNow) {
        Component* c = ref.Get();
        // Going live, off and live again before starting queues the component twice; the started_
        // test skips the second entry, and the live_ test drops one disabled since it was queued.
        if (c && c->live_ && !c->started_) {
            // Set before the hook, so toggling activity inside OnStarted does not schedule another
            // start.
            c->started_ = true;
            c->OnStarted();
        }
    }
    e.startsNow.clear();
    WalkLive([](Component* c) {
        if (c->started_) c->OnUpdate();
    });

    RoutineScheduler::ResumeAll();
    RunSystems(FramePhase::Timers);
    RunSystems(FramePhase::Tweens);
    WalkLive([](Component* c) {
        if (c->started_) c->OnLateUpdate();
    });
    CompactLive();

    SceneManager::ProcessPending();

    // Deferred destroys; a destroy hook may destroy more, which waits for the next frame.
    e.destroyNodesNow.swap(e.destroyNodes);
    e.destroyComponentsNow.swap(e.destroyComponents);
    for (auto& ref : e.destroyComponentsNow)
        if (Component* c = ref.Get()) DestroyImmediate(c);
    for (auto& ref : e.destroyNodesNow)
        if (Node* n = ref.Get()) n->DestroyNow();
    e.destroyNodesNow.clear();
    e.destroyComponentsNow.clear();
    CompactLive();

    RunSystems(FramePhase::UI);
    RunSystems(FramePhase::Render);
}

void Engine::Quit() {
    EngineState& e = E();
    // Set before the walk so hooks already see isQuitting() as true. Components that have not
    // started are told too.
    e.quitting = true;
    WalkLive([](Component* c) { c->OnApplicationQuit(); });
}

bool Engine::isQuitting() { return E().quitting; }

void Engine::Reset() {
    // Scenes go first, so work queued during their teardown is discarded by the clears below.
    SceneManager::Reset(false);
    RoutineScheduler::Clear();
    EngineState& e = E();
    e.pendingStarts.clear();
    e.destroyNodes.clear();
    e.destroyComponents.clear();
    e.fixedAccumulator = 0;
    e.quitting = false;
    CompactLive();
    Time::Reset();
    for (auto& hook : e.resetHooks) hook();
}

void Engine::AddResetHook(std::function<void()> hook) { E().resetHooks.push_back(std::move(hook)); }

}  // namespace engine
