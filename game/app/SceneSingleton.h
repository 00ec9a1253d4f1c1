#pragma once
// Base of scene components of which one instance is wanted (the hub, the analytics hook, haptics).
//
//   class MainManager : public Zavo::Utility::SceneSingleton<MainManager> { ... };
//   MainManager* hub = MainManager::Instance();
//
// Instance looks the component up among the active nodes of the loaded scenes and, when there is
// none, creates a node "<namespaced type> (Singleton)" in the active scene with a new T on it.
// After the application quit signal or the destruction of the instance every access looks up
// again; a created instance clears that state, a found one does not.
// Subclasses overriding OnApplicationQuit or OnDestroyed call the base version.

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "game/app/TypeName.h"

namespace Zavo::Utility {

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> guard(Lock());
        if (!m_Instance || m_ShuttingDown) m_Instance = engine::SceneManager::FindComponent<T>();
        if (!m_Instance) {
            engine::Scene* scene = engine::SceneManager::GetActiveScene();
            if (!scene) {
                // Nowhere to put it: callers get the empty reference they already guard.
                engine::Log::Error(std::string("No loaded scene to create ") +
                                   std::string(TypeName<T>()) + " in");
                return nullptr;
            }
            engine::Node* node = scene->CreateNode(std::string(TypeName<T>()) + " (Singleton)");
            m_Instance = node->AddComponent<T>();
            m_ShuttingDown = false;
        }
        return m_Instance.Get();
    }

    // Read-only views of the class-wide state (tests, tools).
    static bool IsShuttingDown() { return m_ShuttingDown; }

    void OnApplicationQuit() override { m_ShuttingDown = true; }
    void OnDestroyed() override { m_ShuttingDown = true; }

private:
    // Created on first use. Re-entrant: a new T's creation hooks may ask for Instance() again
    // on the same thread, and must find that T rather than wait on themselves.
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex m_Lock;
        return m_Lock;
    }

    static inline bool m_ShuttingDown = false;
    static inline engine::Ref<T> m_Instance;
};

}  // namespace Zavo::Utility
