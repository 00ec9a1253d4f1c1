#pragma once
// The frame loop and object lifetime.
//
// One frame, in this order:
//   input poll -> fixed steps -> updates (starts first) -> routines resume -> timers -> tweens
//   -> late updates -> scene loads/unloads progress -> deferred destroys
//   -> UI (layout, UI animation, vertex rebuild) -> render
// Systems outside the core (input, timers, tweens, UI, audio, render) hook into their phase, in
// the order given by SystemOrder below (lower first; equal orders run in registration order).
// Every pass walks the list as it stood when the pass began; changes made during it take
// effect after it (a system removed during a pass does not run again, not even later in it).
// A component's OnStarted runs before its first OnUpdate and its first OnFixedUpdate.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

enum class FramePhase { Input, Timers, Tweens, UI, Render };

// Where the engine's own systems sit within their phase. Keep every order the engine uses here,
// so the sequence inside a phase reads in one place.
namespace SystemOrder {
constexpr int Default = 0;  // what the two-argument AddSystem uses
// Input phase: the pointer latches its feeds first; the UI then takes the presses that land on
// it, before any update reads the pointer.
constexpr int PointerPoll = 0;
constexpr int UiPointerRouting = 100;
// UI phase: rectangles are laid out, state animations apply on top of them, then the vertices of
// whatever changed are rebuilt for the render that follows.
constexpr int UiLayout = 0;
constexpr int UiAnimation = 100;
constexpr int UiVertexRebuild = 200;
}  // namespace SystemOrder

class Engine {
public:
    // Runs one frame that lasted `frameSeconds` of real time.
    static void Step(float frameSeconds);

    using SystemId = int;
    // Runs `system` in every frame's `phase`, at `order` within it (see SystemOrder). Added
    // during a pass, it first runs in the next pass of its phase.
    static SystemId AddSystem(FramePhase phase, int order, std::function<void()> system);
    static SystemId AddSystem(FramePhase phase, std::function<void()> system) {
        return AddSystem(phase, SystemOrder::Default, std::move(system));
    }
    // The system never runs again; removing an unknown or removed id does nothing.
    static void RemoveSystem(SystemId id);

    // Deferred to the end of the frame: hooks run then and the object is freed.
    static void Destroy(Node* node);
    static void Destroy(Component* component);
    // At once; for tools and shutdown.
    static void DestroyImmediate(Node* node);
    static void DestroyImmediate(Component* component);

    // Tells every live component the application is quitting (OnApplicationQuit).
    static void Quit();
    static bool isQuitting();

    // Clears scenes, routines, pending work and time, then runs every reset hook (systems outside
    // the core drop their running work there); installed systems stay (tests, shutdown).
    static void Reset();
    static void AddResetHook(std::function<void()> hook);

    // Count of components whose per-frame hooks run.
    static size_t liveComponentCount();

private:
    friend class Component;
    static void RegisterLive(Component* c);
    static void UnregisterLive(Component* c);
    static void ScheduleStart(Component* c);
    static void CompactLive();
};

// Convenience for game code.
inline void Destroy(Node* node) { Engine::Destroy(node); }
inline void Destroy(Component* c) { Engine::Destroy(c); }

}  // namespace engine
