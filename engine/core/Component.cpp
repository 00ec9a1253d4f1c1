#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace engine {

Component::~Component() {
    StopAllRoutines();
    // Freed without passing through the hooks (a scene torn down wholesale): never leave a
    // dangling entry in the per-frame list.
    if (liveIndex_ >= 0) Engine::UnregisterLive(this);
}

Scene* Component::scene() const { return node_ ? node_->scene() : nullptr; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshLive();
}

void Component::RefreshLive() {
    const bool nodeActive = node_ && node_->activeInHierarchy() && !destroyed_;
    if (!created_ && nodeActive) {
        created_ = true;
        OnCreated();
    }
    const bool shouldLive = enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
    if (shouldLive == live_) return;
    // Flip the state before the hook: a hook that toggles activity again re-enters cleanly.
    live_ = shouldLive;
    if (live_) {
        Engine::RegisterLive(this);
        if (!started_) Engine::ScheduleStart(this);
        OnEnabled();
    } else {
        ++epoch_;
        StopAllRoutines();
        Engine::UnregisterLive(this);
        OnDisabled();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    std::erase_if(routines_, [](const RoutineHandle& h) { return !h.IsRunning(); });
    RoutineHandle handle = RoutineScheduler::Start(this, std::move(routine));
    if (handle.IsRunning()) routines_.push_back(handle);
    return handle;
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle = RoutineHandle();
}

void Component::StopAllRoutines() {
    // Stopping can run no user code, but take the list first so a re-entrant start is kept.
    std::vector<RoutineHandle> running;
    running.swap(routines_);
    for (auto& h : running) h.Stop();
}

void Component::DestroyNow() {
    if (destroyed_) return;
    destroyed_ = true;
    RefreshLive();
    if (created_) OnDestroyed();
}

}  // namespace engine
