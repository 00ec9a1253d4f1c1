/*
 * Keeps a tree of nodes consistent while nodes are activated, moved, reparented and destroyed.
 * Activity flows downward: RefreshHierarchy combines the parent's state with the node's own flag
 * and tells components when the result changes. World placement is pulled upward on demand:
 * setters only mark a subtree dirty, and RefreshWorld rebuilds from the parent's cached result.
 * For a node without a parent, the scene's root list acts as sibling list and the scene's loaded
 * state as parent activity.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Node::Node(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

// The Object base destructor runs after this body, so a Ref to this node still resolves while its
// children and components are being destroyed.
Node::~Node() {
    // Children first, then our components: references to any of them read empty afterwards.
    children_.clear();
    components_.clear();
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchy(parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->isLoaded()));
}

void Node::RefreshHierarchy(bool parentActive) {
    const bool nowActive = parentActive && activeSelf_ && !destroying_;
    // An unchanged result ends the walk here, because nothing below can have changed either. A
    // child switched off by its own flag stops it the same way.
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;
    // Enter parents before children; exit in the reverse order. Indices, not iterators: hooks may
    // add children or components while we walk.
    if (nowActive) {
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
        // Passes the member rather than true: if a hook has deactivated this node meanwhile, the
        // remaining children must not be switched on.
        for (size_t i = 0; i < children_.size(); ++i)
            children_[i]->RefreshHierarchy(activeInHierarchy_);
    } else {
        // The size is checked again at each step because a hook may also shrink the list during
        // the walk.
        for (size_t i = children_.size(); i-- > 0;)
            if (i < children_.size()) children_[i]->RefreshHierarchy(false);
        for (size_t i = components_.size(); i-- > 0;)
            if (i < components_.size()) components_[i]->RefreshLive();
    }
}

void Node::Attach(std::unique_ptr<Component> component) {
    // The back pointer must be set before RefreshLive, which can run hooks that use the node.
    component->node_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    raw->RefreshLive();
}

Node* Node::CreateChild(std::string name) {
    auto child = std::unique_ptr<Node>(new Node(std::move(name), scene_));
    Node* raw = child.get();
    // The parent link comes before the refresh. A new node starts inactive in the hierarchy, so
    // under an inactive parent the refresh does nothing.
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->RefreshHierarchy(activeInHierarchy_);
    return raw;
}

int Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the final position, counted after removal. In [A, B, C, D], moving A to 2 first
// leaves [B, C, D], then gives [B, C, A, D]. Out-of-range values are clamped, so 9 would mean 3
// here.
void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = siblingIndex();
    if (from < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

// A node counts as a child of itself, which is how SetParent also refuses to put a node under
// itself.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// Hands ownership to the caller and leaves parent_ and scene_ as they were. Dropping the result
// destroys the node.
std::unique_ptr<Node> Node::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            auto owned = std::move(list[i]);
            list.erase(list.begin() + i);
            return owned;
        }
    }
    return nullptr;
}

void Node::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void Node::NotifyParentChanged() {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnParentChanged();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyParentChanged();
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Node '" + name_ + "' cannot become a child of its own descendant '" +
                   parent->name_ + "'");
        return;
    }
    // Read the world placement while parent_ still names the old parent. This also clears the
    // dirty flag, so MarkWorldDirty below is sure to reach the subtree.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    std::unique_ptr<Node> self = DetachFromOwner();
    Scene* targetScene = parent ? parent->scene_ : scene_;
    parent_ = parent;
    if (targetScene != scene_) SetSceneRecursive(targetScene);
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }

    MarkWorldDirty();
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = (parent->rotation().Inverse() * worldRot).Normalized();
            Vec3 ps = parent->lossyScale();
            // A zero parent scale cannot be divided out, so the world value is kept. Otherwise
            // world scale 6 under parent scale 2 gives local scale 3.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y),
                           div(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Hooks can run from here on, so links, scene and placement must already be final.
    RefreshHierarchy(parent ? parent->activeInHierarchy_ : (scene_ && scene_->isLoaded()));
    NotifyParentChanged();
}

// An empty path returns this node, and the first child with a matching name wins. "A/B" looks up
// A, then B inside it; a trailing slash, as in "A/", still yields A.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

void Node::RefreshWorld() const {
    const Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Recurses up to the nearest clean ancestor, so a node is never clean below a dirty
        // parent. MarkWorldDirty relies on that to stop early.
        const WorldPlacement& up = parent_->World();
        world_.matrix = up.matrix * local;
        world_.position = up.matrix.MultiplyPointAffine(localPosition_);
        world_.rotation = (up.rotation * localRotation_).Normalized();
        world_.scale = Scale(up.scale, localScale_);
    } else {
        world_.matrix = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

void Node::MarkSubtreeDirty() {
    worldDirty_ = true;
    for (auto& c : children_)
        if (!c->worldDirty_) c->MarkSubtreeDirty();
}

const Mat4& Node::WorldInverse() const {
    // World() must come first: a refresh there sets inverseDirty_ and so invalidates the stored
    // inverse.
    const WorldPlacement& w = World();
    if (inverseDirty_) {
        world_.inverse = w.matrix.Inverse();
        inverseDirty_ = false;
    }
    return world_.inverse;
}

void Node::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Node::SetRotation(Quat q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q);
}

// The reverse order mirrors the forward one exactly: components P1, P2 and a child's C1 come out
// as P1, P2, C1 or as C1, P2, P1.
void Node::CollectComponents(std::vector<Component*>& out, bool reverse) {
    if (!reverse) {
        for (auto& c : components_) out.push_back(c.get());
        for (auto& ch : children_) ch->CollectComponents(out, false);
    } else {
        for (size_t i = children_.size(); i-- > 0;) children_[i]->CollectComponents(out, true);
        for (size_t i = components_.size(); i-- > 0;) out.push_back(components_[i].get());
    }
}

void Node::DestroyNow() {
    if (destroying_) return;
    // Set first, so that a hook calling back in returns at once and RefreshHierarchy can no longer
    // activate this node.
    destroying_ = true;
    RefreshHierarchy(false);  // disables everything below, last first
    std::vector<Component*> all;
    CollectComponents(all, true);
    for (Component* c : all) {
        if (c->destroyed_) continue;
        // Marked before the hook runs, so GetComponent no longer finds it and it is not notified
        // twice.
        c->destroyed_ = true;
        if (c->created_) c->OnDestroyed();
    }
    std::unique_ptr<Node> self = DetachFromOwner();
    // `self` frees the subtree here.
}

}  // namespace engine
