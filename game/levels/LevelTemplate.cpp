/*
 * Writes a log line naming the level's root node when its scene has loaded.
 */
#include "game/levels/LevelTemplate.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace Zavo::Managers::Scene {

void LevelTemplate::OnSceneLoadComplete() {
    engine::Log::Info("Initalized Level: " + node()->name());
}

}  // namespace Zavo::Managers::Scene
