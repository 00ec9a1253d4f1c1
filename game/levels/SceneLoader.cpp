/*
 * Picks one authored scene by the saved level number and loads it in place of the loaded scenes.
 */
#include "game/levels/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/app/GamePrefs.h"

namespace Zavo::Utility {

void SceneLoader::OnStarted() {
    // Must come before the modulo, which would otherwise divide by zero.
    if (sceneNames.empty()) {
        engine::Log::Error("SceneLoader: no scene names to load");
        return;
    }
    const int count = static_cast<int>(sceneNames.size());
    int index = 0;
    if (GamePrefs::Store().HasKey("Level")) {
        // Levels past the end wrap around: level 7 with 5 names loads index 2.
        index = GamePrefs::SavedLevel() % count;
    }
    engine::SceneManager::LoadScene(sceneNames[static_cast<size_t>(index)],
                                    engine::LoadSceneMode::Single);
}

}  // namespace Zavo::Utility
