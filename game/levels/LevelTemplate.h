#pragma once
// Marks the root of a level; logs its start once the scene's level components start.

#include "game/app/ZavoBehaviour.h"

namespace Zavo::Managers::Scene {

class LevelTemplate : public Zavo::Managers::Game::ZavoBehaviour {
public:
    // "Initalized Level: " + the node's name.
    void OnSceneLoadComplete() override;
    void Dispose() {}
};

}  // namespace Zavo::Managers::Scene
