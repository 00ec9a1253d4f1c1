#pragma once
// A behaviour attached to a node. Override the hooks you need; the engine calls them in this order
// of life:
//   OnCreated      once, when its node is first active in the hierarchy
//   OnEnabled      each time it becomes active and enabled
//   OnStarted      once, before its first OnUpdate
//   OnUpdate / OnLateUpdate / OnFixedUpdate   every frame (fixed: every fixed step) while enabled
//   OnDisabled     each time it stops being active and enabled (deactivation, disable, destroy)
//   OnDestroyed    once, when it or its node is destroyed (only if OnCreated ran)
//   OnApplicationQuit, OnParentChanged   as they happen
// Disabling stops the component's routines and drops timers bound to it.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Scene;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* node() const { return node_; }
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy: what the per-frame hooks require.
    bool isActiveAndEnabled() const { return live_; }
    // Bumped each time the component stops being live; anything bound to one epoch
    // (timers) knows it has been cut off when the number moved on.
    uint32_t activationEpoch() const { return epoch_; }

    // Starts a routine; its first step runs before this returns.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationQuit() {}
    virtual void OnParentChanged() {}

private:
    friend class Node;
    friend class Engine;

    // Brings the component's live state in line with its node and flag, calling the hooks.
    void RefreshLive();
    void DestroyNow();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    uint32_t epoch_ = 0;
    int32_t liveIndex_ = -1;  // slot in the engine's per-frame list
    std::vector<RoutineHandle> routines_;
};

}  // namespace engine
