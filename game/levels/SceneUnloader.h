#pragma once
// The start routine of "EmptyScene", the first scene: unloads every scene but itself and the
// manager scene (one at a time), loads the manager scene additively if it is missing, asks the
// hub to initialise and unloads "EmptyScene".

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zavo::Managers::Scene {

class SceneUnloader : public engine::Component {
public:
    void OnStarted() override;

private:
    engine::Routine Run();
};

}  // namespace Zavo::Managers::Scene
