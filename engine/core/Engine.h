#pragma once
// The frame loop and object lifetime.
//
// One frame, in this order:
//   input poll -> fixed steps -> updates (starts first) -> routines resume -> timers -> tweens
//   -> late updates -> scene loads/unloads progress -> deferred destroys -> render
// Systems outside the core (input, timers, tweens, audio, render) hook into their phase.
// Every pass walks the list as it stood when the pass began; changes made during it take
// effect after it.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

enum class FramePhase { Input, Timers, Tweens, Render };

class Engine {
public:
    // Runs one frame that lasted `frameSeconds` of real time.
    static void Step(float frameSeconds);

    using SystemId = int;
    static SystemId AddSystem(FramePhase phase, std::function<void()> system);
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
