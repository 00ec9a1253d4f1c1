/*
 * Starts level content in priority order: the components found are sorted, published in SceneMonos
 * and then started one by one, skipping those destroyed meanwhile.
 */
#include "game/app/ZavoBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "game/app/TypeName.h"
#include "game/app/ZavoBehaviourComparetor.h"

namespace Zavo::Managers::Game {

void ZavoBehaviour::Initialize() {
    std::vector<ZavoBehaviour*> found;
    engine::SceneManager::FindComponents<ZavoBehaviour>(found, /*includeInactive=*/true);
    // std::sort is not stable, so components of equal priorityLevel start in no defined order.
    std::sort(found.begin(), found.end(), ZavoBehaviourComparetor());

    SceneMonos.assign(found.begin(), found.end());
    // Held weakly: a started component may destroy a later one.
    std::vector<engine::Ref<ZavoBehaviour>> order = SceneMonos;
    // Walks the copy, so a started component may run Initialize again and refill SceneMonos
    // without breaking this loop.
    for (const auto& ref : order) {
        ZavoBehaviour* mono = ref.Get();
        if (!mono) continue;
        if (LoggingOn) {
            engine::Log::Info("Initializing :... " + mono->node()->name() + " (" +
                              Zavo::Utility::DynamicTypeName(*mono) + ")" +
                              "-Priority:" + std::to_string(mono->priorityLevel));
        }
        mono->OnSceneLoadComplete();
    }
}

}  // namespace Zavo::Managers::Game
