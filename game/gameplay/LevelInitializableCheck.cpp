#include "game/gameplay/LevelInitializableCheck.h"

#include <vector>

#include "engine/core/Node.h"
#include "game/gameplay/IInitializable.h"

void LevelInitializableCheck::LevelInitialized() {
    std::vector<engine::Component*> components;
    node()->GetComponentsInChildren<engine::Component>(components, false);
    std::vector<IInitializable*> initializables;
    for (engine::Component* c : components) {
        if (!c->enabled()) continue;
        if (auto* i = dynamic_cast<IInitializable*>(c)) initializables.push_back(i);
    }
    // Collected first: an Initialize that changes the tree does not change who starts.
    for (IInitializable* i : initializables) i->Initialize();
}
