#pragma once
// Scenes are registered by name and path with a builder function; there is no scene file format.
//
//   SceneManager::Register("ManagerScene", "Scenes/ManagerScene", BuildManagerScene);
//   SceneManager::LoadScene("ManagerScene", LoadSceneMode::Additive);   // live by the next frame
//   auto op = SceneManager::LoadSceneAsync("Level1", LoadSceneMode::Additive);  // op->isDone() later
//
// Loads and unloads progress in the frame's scene phase: a synchronous load completes in the
// phase of the frame it was asked in (so the next frame sees it), an asynchronous one at the
// earliest in the following frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Runs when the operation completes (at once if it already has).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Complete();
    bool done_ = false;
    std::vector<std::function<void()>> callbacks_;
};
using AsyncOperationHandle = std::shared_ptr<AsyncOperation>;

class SceneManager {
public:
    static void Register(std::string name, std::string path, SceneBuilder builder);
    static bool IsRegistered(std::string_view nameOrPath);

    // By name or by path. Unknown scenes log an error and do nothing (the handle completes empty).
    static void LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationHandle LoadSceneAsync(std::string_view nameOrPath,
                                               LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationHandle UnloadSceneAsync(std::string_view nameOrPath);
    static AsyncOperationHandle UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    static Scene* GetSceneByName(std::string_view name);
    static Scene* GetSceneByPath(std::string_view path);
    static int registeredCount();
    static std::string_view RegisteredPath(int buildIndex);

    // Called after a scene is loaded and live.
    static int AddSceneLoadedListener(std::function<void(Scene*, LoadSceneMode)> listener);
    static void RemoveSceneLoadedListener(int id);

    // First component of type T on an active node in any loaded scene, in scene order.
    template <class T>
    static T* FindComponent(bool includeInactive = false) {
        for (int i = 0; i < sceneCount(); ++i)
            if (T* t = GetSceneAt(i)->FindComponent<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    static void FindComponents(std::vector<T*>& out, bool includeInactive = false) {
        for (int i = 0; i < sceneCount(); ++i) GetSceneAt(i)->FindComponents<T>(out, includeInactive);
    }

    // Frame loop: progress pending loads and unloads.
    static void ProcessPending();
    // Unloads everything immediately (shutdown, tests); keeps registrations unless told.
    static void Reset(bool keepRegistrations = true);
};

}  // namespace engine
