/*
 * Queues scene loads and unloads and carries them out in ProcessPending, all on one shared state
 * object. A request looks up its registration or loaded scene at once, becomes a PendingOp with a
 * completion handle, and waits until the frame counter reaches its earliest frame. A load creates
 * the scene, runs the builder, activates the nodes and calls the listeners; an unload destroys the
 * nodes and then the scene. The handle completes last, so its callbacks see the finished result.
 * Nothing here takes a lock.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Registration {
    std::string name;
    std::string path;
    SceneBuilder builder;
};

struct PendingOp {
    enum class Kind { Load, Unload } kind;
    // Index into registrations, which stays valid while queued because Register replaces entries
    // in place or appends.
    int registration = -1;          // Load
    Ref<Scene> scene;               // Unload
    LoadSceneMode mode = LoadSceneMode::Single;
    uint64_t notBeforeFrame = 0;    // asynchronous: at the earliest in this frame's phase
    AsyncOperationHandle op;
};

struct SceneState {
    std::vector<Registration> registrations;
    std::vector<std::unique_ptr<Scene>> loaded;
    Ref<Scene> active;
    std::vector<PendingOp> pending;
    std::vector<std::pair<int, std::function<void(Scene*, LoadSceneMode)>>> listeners;
    // Starts at 1, so 0 is never a listener id.
    int nextListener = 1;
    uint64_t frame = 0;  // counts ProcessPending calls
};

SceneState& S() {
    // Never destroyed, like the engine's own state: no order-of-exit hazards between them.
    static SceneState* state = new SceneState;
    return *state;
}

// The first match by name or path wins; the index doubles as the scene's build index.
int FindRegistration(std::string_view nameOrPath) {
    auto& regs = S().registrations;
    for (size_t i = 0; i < regs.size(); ++i)
        if (regs[i].name == nameOrPath || regs[i].path == nameOrPath) return static_cast<int>(i);
    return -1;
}

void UnloadNow(Scene* scene) {
    auto& loaded = S().loaded;
    auto it = std::find_if(loaded.begin(), loaded.end(), [&](auto& s) { return s.get() == scene; });
    if (it == loaded.end()) return;
    scene->DestroyAll();
    // Keeps the scene object alive until return, so the active check below still compares against
    // a live scene. The move leaves a null slot, which is what the erase looks for.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded.erase(std::find_if(loaded.begin(), loaded.end(), [&](auto& s) { return !s; }));
    // With A and B loaded and A active, unloading A makes B active; unloading the last scene
    // leaves none.
    if (S().active == scene) S().active = loaded.empty() ? nullptr : loaded.front().get();
}

void LoadNow(int registration, LoadSceneMode mode) {
    SceneState& st = S();
    if (mode == LoadSceneMode::Single) {
        while (!st.loaded.empty()) UnloadNow(st.loaded.back().get());
    }
    // Taken only after the unloads, since a registration made during them could reallocate the
    // vector.
    const Registration& reg = st.registrations[registration];
    auto scene = std::make_unique<Scene>(reg.name, reg.path, registration);
    Scene* raw = scene.get();
    st.loaded.push_back(std::move(scene));
    // Set before the builder runs, so the builder already sees the new scene as active. An
    // additive load leaves an existing active scene alone.
    if (!st.active || mode == LoadSceneMode::Single) st.active = raw;
    SceneBuilder builder = reg.builder;  // the builder may register more scenes
    if (builder) builder(*raw);
    raw->Activate();
    // Iterates over a copy, so a listener may add or remove listeners; changes take effect from
    // the next load.
    auto listeners = st.listeners;
    for (auto& [id, fn] : listeners) fn(raw, mode);
}

AsyncOperationHandle Enqueue(PendingOp op) {
    if (!op.op) op.op = std::make_shared<AsyncOperation>();
    AsyncOperationHandle handle = op.op;
    S().pending.push_back(std::move(op));
    return handle;
}

}  // namespace

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (done_) {
        callback();
    } else {
        callbacks_.push_back(std::move(callback));
    }
}

// Marks the operation done before running callbacks, so one registered from inside a callback runs
// at once. Moving the list out also keeps it from changing during the loop.
void AsyncOperation::Complete() {
    done_ = true;
    auto callbacks = std::move(callbacks_);
    for (auto& cb : callbacks) cb();
}

void SceneManager::Register(std::string name, std::string path, SceneBuilder builder) {
    int existing = FindRegistration(name);
    if (existing >= 0) {
        // Overwriting in place keeps the build index, so queued loads use the new builder.
        S().registrations[existing] = {std::move(name), std::move(path), std::move(builder)};
        return;
    }
    S().registrations.push_back({std::move(name), std::move(path), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view nameOrPath) { return FindRegistration(nameOrPath) >= 0; }

void SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    int reg = FindRegistration(nameOrPath);
    if (reg < 0) {
        Log::Error("Scene '" + std::string(nameOrPath) + "' is not registered");
        return;
    }
    // Earliest frame 0 is always reached, so the next ProcessPending can run it.
    Enqueue({PendingOp::Kind::Load, reg, nullptr, mode, 0, nullptr});
}

AsyncOperationHandle SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
    int reg = FindRegistration(nameOrPath);
    if (reg < 0) {
        Log::Error("Scene '" + std::string(nameOrPath) + "' is not registered");
        auto op = std::make_shared<AsyncOperation>();
        // An already completed handle spares callers a null check, and their callbacks still run.
        op->Complete();
        return op;
    }
    // ProcessPending raises the counter before comparing: asked at frame 5, this waits for 7, so
    // the call that makes it 6 skips it.
    return Enqueue({PendingOp::Kind::Load, reg, nullptr, mode, S().frame + 2, nullptr});
}

AsyncOperationHandle SceneManager::UnloadSceneAsync(std::string_view nameOrPath) {
    Scene* scene = GetSceneByName(nameOrPath);
    if (!scene) scene = GetSceneByPath(nameOrPath);
    // A null scene is passed on too; the overload logs it and returns a completed handle.
    return UnloadSceneAsync(scene);
}

AsyncOperationHandle SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene) {
        Log::Error("Cannot unload a scene that is not loaded");
        auto op = std::make_shared<AsyncOperation>();
        op->Complete();
        return op;
    }
    return Enqueue({PendingOp::Kind::Unload, -1, scene, LoadSceneMode::Additive, S().frame + 2, nullptr});
}

Scene* SceneManager::GetActiveScene() { return S().active.Get(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    // Refuses a scene whose builder is still running, because loaded_ is set only by Activate.
    if (!scene || !scene->isLoaded()) return false;
    S().active = scene;
    return true;
}

int SceneManager::sceneCount() { return static_cast<int>(S().loaded.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& loaded = S().loaded;
    return index >= 0 && index < static_cast<int>(loaded.size()) ? loaded[index].get() : nullptr;
}

// If the same scene is loaded more than once, the earliest loaded copy is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : S().loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByPath(std::string_view path) {
    for (auto& s : S().loaded)
        if (s->path() == path) return s.get();
    return nullptr;
}

int SceneManager::registeredCount() { return static_cast<int>(S().registrations.size()); }

// The view points into the stored registration, so use it before registrations change.
std::string_view SceneManager::RegisteredPath(int buildIndex) {
    auto& regs = S().registrations;
    return buildIndex >= 0 && buildIndex < static_cast<int>(regs.size()) ? std::string_view(regs[buildIndex].path)
                                                                          : std::string_view{};
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> listener) {
    int id = S().nextListener++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(S().listeners, [id](auto& l) { return l.first == id; });
}

void SceneManager::ProcessPending() {
    SceneState& st = S();
    ++st.frame;
    // Operations asked for while these run (a loaded scene's hooks) wait for their own turn.
    size_t i = 0;
    while (i < st.pending.size()) {
        if (st.pending[i].notBeforeFrame > st.frame) {
            ++i;
            continue;
        }
        // Moved out and erased before running, because the work may push to pending and invalidate
        // references into it.
        PendingOp op = std::move(st.pending[i]);
        st.pending.erase(st.pending.begin() + i);
        if (op.kind == PendingOp::Kind::Load) {
            LoadNow(op.registration, op.mode);
        } else if (Scene* scene = op.scene.Get()) {
            UnloadNow(scene);
        }
        // Completes even when the scene to unload was already gone.
        if (op.op) op.op->Complete();
        // A completion may have queued more work; restart so order of arrival is kept.
        i = 0;
        while (i < st.pending.size() && st.pending[i].notBeforeFrame > st.frame) ++i;
    }
}

// Dropped operations are not completed, so their handles stay not done. Listener ids keep
// counting, so an old id can't remove a newer listener.
void SceneManager::Reset(bool keepRegistrations) {
    SceneState& st = S();
    st.pending.clear();
    while (!st.loaded.empty()) UnloadNow(st.loaded.back().get());
    st.active = nullptr;
    st.listeners.clear();
    if (!keepRegistrations) st.registrations.clear();
}

}  // namespace engine
