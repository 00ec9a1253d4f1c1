#pragma once
// The start routine of "EmptyScene" and the loader of "LevelLoaderScene".
//
// EmptySceneStart: unloads every scene but itself and the manager scene (one at a time), loads
// the manager scene additively if it is missing, asks the hub to initialise and unloads
// "EmptyScene".
//
// LevelSceneLoader: unloads the previously loaded level, loads the level scene additively and,
// once it is live, raises LevelLoaded. With no level progression in the manager scene it then
// starts the level itself: the level initialiser, the ordered start of level components and
// LevelStart (at once for ControllerType None, else at the first hold). One second of game time
// after it began, and never before the level has loaded, it removes its own scene and raises
// LoadSceneFinish.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class EmptySceneStart : public engine::Component {
public:
    void OnStarted() override;

private:
    engine::Routine Run();
};

class LevelSceneLoader : public engine::Component {
public:
    void OnStarted() override;

private:
    engine::Routine Load();
    engine::Routine UnloadLoaderScene();
    void StartLevel();
    void StartGame();

    bool levelLoaded = false;
};
