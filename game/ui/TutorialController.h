#pragma once
// Holds the HUD's tutorial hand hint: the level's tutorial places and shows TapToTutorial; every
// node of AllObject is hidden when a scene has loaded (until the first level ends, since it
// listens with automatic removal and is set up only once).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/events/EventArgs.h"
#include "game/gameplay/IInitializable.h"

namespace engine {
class Node;
}

class TutorialController : public engine::Component, public IInitializable {
public:
    engine::Ref<engine::Node> TapToTutorial;
    std::vector<engine::Ref<engine::Node>> AllObject;

    void Initialize() override;
    void OnLevelLoaded(Zavo::Managers::Events::EventArgs* args);
};
