#pragma once
// Level content that must start in a defined order once a scene has loaded. Lower priorityLevel
// starts first; inactive components take part too.
//
//   class LevelTemplate : public Zavo::Managers::Game::ZavoBehaviour {
//       void OnSceneLoadComplete() override { ... }
//   };
//   ZavoBehaviour::Initialize();   // level progression calls it after each scene load

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Zavo::Managers::Game {

class ZavoBehaviour : public engine::Component {
public:
    int priorityLevel = 0;

    virtual void OnSceneLoadComplete() = 0;

    // Collects every ZavoBehaviour of the loaded scenes, sorts them by priority and starts each.
    static void Initialize();
    static void setLog(bool logOn) { LoggingOn = logOn; }

    // The set collected by the last Initialize; entries read empty once destroyed.
    static inline std::vector<engine::Ref<ZavoBehaviour>> SceneMonos;
    static inline bool LoggingOn = false;
};

}  // namespace Zavo::Managers::Game
