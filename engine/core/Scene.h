#pragma once
// A loaded scene: a name, a path and the root nodes built by its registered builder.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Scene : public Object {
public:
    Scene(std::string name, std::string path, int buildIndex);
    ~Scene() override;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int buildIndex() const { return buildIndex_; }
    // True once its builder has run and its nodes are live, until it is unloaded.
    bool isLoaded() const { return loaded_; }

    Node* CreateNode(std::string name);
    size_t rootCount() const { return roots_.size(); }
    Node* root(size_t i) const { return roots_[i].get(); }

    // First component of type T in scene order (roots in order, depth-first).
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& r : roots_) r->GetComponentsInChildren<T>(out, includeInactive);
    }

    // Scene manager only: after building, make the roots live; on unload, destroy every node.
    void Activate();
    void DestroyAll();

private:
    friend class Node;

    std::string name_;
    std::string path_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
