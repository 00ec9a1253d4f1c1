#pragma once
// The component of "LevelLoaderScene": when it starts it runs the catalogue's Initialize,
// which loads the next scene beside the manager scene; one second of game time later its scene
// removes itself and LoadSceneFinish is raised.
//
// The load routine runs on the hub in the manager scene, not on this loader: a load that takes
// longer than the loader scene's second still completes and still raises LevelLoaded.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "game/levels/SceneReference.h"

namespace Zavo::Managers {
class LevelManager;
}

namespace Zavo::Managers::Scene {

class LevelLoader : public engine::Component {
public:
    Zavo::Managers::LevelManager* levelManager = nullptr;  // authored

    void OnStarted() override;

    // Starts loading the scene; `callback` runs once it has loaded.
    void LoadLevel(const Zavo::Utility::SceneReference& levelScene, engine::LoadSceneMode mode,
                   std::function<void()> callback);
    // After 1 s of game time: unloads this loader's scene and raises LoadSceneFinish.
    void UnloadLevel();

private:
    engine::Routine LoadRoutine(engine::AsyncOperationHandle load,
                                std::function<void()> callback);
    engine::Routine UnloadRoutine();
};

}  // namespace Zavo::Managers::Scene
