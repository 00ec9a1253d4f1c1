#pragma once
// The level scene's initialiser: LevelInitialized calls Initialize on every active IInitializable
// on its node and below, in scene order (depth-first, parents first), once per call.

#include "engine/core/Component.h"

class LevelInitializableCheck : public engine::Component {
public:
    void LevelInitialized();
};
