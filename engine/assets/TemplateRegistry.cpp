/*
 * Maps names to functions that build node trees and runs the matching one on request. Register
 * fills the map, Instantiate looks a name up and passes the parent to its builder, and
 * CreateTemplateRoot gives a builder its first node. An unknown name or a missing scene is logged
 * and returned as nullptr, so callers must check the result.
 */
#include "engine/assets/TemplateRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

TemplateRegistry& TemplateRegistry::Shared() {
    static TemplateRegistry registry;
    return registry;
}

bool TemplateRegistry::Register(std::string name, Builder builder) {
    if (name.empty() || !builder) {
        Log::Error("Template registration needs a name and a builder: '" + name + "' refused");
        return false;
    }
    // emplace would keep the first entry as well, but silently; checking first makes the clash
    // visible in the log.
    if (builders_.count(name)) {
        Log::Error("Template '" + name + "' is already registered; the second one is ignored");
        return false;
    }
    builders_.emplace(std::move(name), std::move(builder));
    return true;
}

bool TemplateRegistry::Unregister(std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return false;
    builders_.erase(it);
    return true;
}

bool TemplateRegistry::Has(std::string_view name) const {
    return builders_.count(name) > 0;
}

Node* TemplateRegistry::Instantiate(std::string_view name, Node* parent) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Template '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    // The builder's result goes back as it is, so it can be null even for a registered name.
    return it->second(parent);
}

Node* CreateTemplateRoot(const char* name, Node* parent) {
    if (parent) return parent->CreateChild(name);
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) {
        Log::Error(std::string("No scene to build the template ") + name + " in");
        return nullptr;
    }
    return scene->CreateNode(name);
}

}  // namespace engine
