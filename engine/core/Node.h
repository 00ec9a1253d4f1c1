#pragma once
// A node of the scene graph: name, tag, layer, activity, parent and children, local placement
// (position, rotation, scale) and the world placement derived from it. A node owns its children and
// components; a scene owns its root nodes.
//
//   Node* pillar = scene.CreateNode("Pillar");
//   Node* cap = pillar->CreateChild("Cap");
//   auto* c = pillar->AddComponent<CapsuleCollider>();
//   cap->SetParent(other, /*worldPositionStays=*/true);

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

class Scene;

class Node : public Object {
public:
    ~Node() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* scene() const { return scene_; }
    Node* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    // i must be below childCount().
    Node* child(size_t i) const {
        ENGINE_ASSERT(i < children_.size(), "Node '" + name_ + "': child " + std::to_string(i) +
                                                " asked for, it has " +
                                                std::to_string(children_.size()));
        return children_[i].get();
    }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    Node* CreateChild(std::string name);
    // Moves this node under `parent` (nullptr: a root of its scene). Keeps the world placement
    // when worldPositionStays, else the local values.
    void SetParent(Node* parent, bool worldPositionStays = true);
    // Direct child by name, or a path "A/B/C".
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node* ancestor) const;

    // Local placement.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkWorldDirty();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        MarkWorldDirty();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkWorldDirty();
    }

    // World placement. Kept up to date lazily: a change of local placement marks the node and
    // its subtree, and the next read recomputes from the (cached) parent, so a read is a load
    // once nothing above has moved.
    Vec3 position() const { return World().position; }
    void SetPosition(Vec3 p);
    Quat rotation() const { return World().rotation; }
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const { return World().scale; }
    Mat4 localToWorldMatrix() const { return World().matrix; }
    // Inverted on first use after a change only.
    Mat4 worldToLocalMatrix() const { return WorldInverse(); }
    Vec3 TransformPoint(Vec3 p) const { return World().matrix.MultiplyPointAffine(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldInverse().MultiplyPointAffine(p); }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t i) const { return components_[i].get(); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Depth-first, parents before children, this node included. Inactive nodes are skipped unless
    // includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (T* t = n->GetComponent<T>()) return t;
        return nullptr;
    }

    bool pendingDestroy() const { return pendingDestroy_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;

    Node(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void RefreshHierarchy(bool parentActive);
    void CollectComponents(std::vector<Component*>& out, bool reverse);
    void SetSceneRecursive(Scene* scene);
    void NotifyParentChanged();
    std::unique_ptr<Node> DetachFromOwner();
    void DestroyNow();

    struct WorldPlacement {
        Mat4 matrix;
        Mat4 inverse;
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
    };
    const WorldPlacement& World() const {
        if (worldDirty_) RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;
    const Mat4& WorldInverse() const;
    // A dirty node's subtree is dirty too (a child is only refreshed after its parent), so
    // marking stops at the first node already marked.
    void MarkWorldDirty() {
        if (!worldDirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable WorldPlacement world_;
};

}  // namespace engine
