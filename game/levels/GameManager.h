#pragma once
// Level progression, on the manager scene: starts each loaded scene (the level initialiser, the
// ordered start of level components, LevelStart at once or at the first hold), advances the
// stored "Level" on every win and rebuilds the order after the last level of it, and reloads the
// level loader scene when a level is finished or restarted.
//
//   gameManager->Initialize();   // by the hub, once; its four handlers for the whole run

#include "engine/core/Component.h"
#include "game/events/EventArgs.h"
#include "game/levels/LevelList.h"

namespace Zavo::Managers {

class GameManager : public engine::Component {
public:
    // From every LevelLoadedArgs.
    int tutorialLevelCount = 0;
    int totalLevelCount = 0;
    bool shuffle = false;

    void Initialize();

    void LevelLoaded(Events::EventArgs* args);
    void LoadLevel(Events::EventArgs* args);
    void LevelSuccess(Events::EventArgs* args);

    // Whether the win that made "Level" = level rebuilds an order of `entries` levels.
    static bool RebuildsAt(int level, int entries, int totalLevelCount);

private:
    void StartGame(Events::EventArgs* args);
    Scene::LevelList CreateLevelList() const;
};

}  // namespace Zavo::Managers
