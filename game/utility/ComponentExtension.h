#pragma once
// Component look-up below a component's node, leaving out the node itself.
//
//   std::vector<Ring*> rings =
//       Zavo::Extensions::ComponentExtension::GetComponentsInChildrensWithoutParent<Ring>(stack);

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace Zavo::Extensions {

struct ComponentExtension {
    // Every T on the active descendants of the component's node, parents before children; the
    // node's own T components are left out. Empty for a null component or an inactive node.
    template <class T>
    static std::vector<T*> GetComponentsInChildrensWithoutParent(
        const engine::Component* component) {
        std::vector<T*> found;
        const engine::Node* parent = component ? component->node() : nullptr;
        if (!parent) return found;
        parent->GetComponentsInChildren<T>(found);
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [parent](T* t) { return t->node() == parent; }),
                    found.end());
        return found;
    }
};

}  // namespace Zavo::Extensions
