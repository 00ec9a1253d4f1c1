#pragma once
// Refreshes its variables from the remote-config seam when initialised and after every level
// load. Whoever places it in a scene calls Initialize once.

#include <vector>

#include "engine/core/Component.h"
#include "game/events/EventArgs.h"
#include "game/services/ScriptableVariable.h"

class RemoteConfigGetter : public engine::Component {
public:
    std::vector<ScriptableVariable*> variables;  // authored; not owned

    void Initialize();
    void OnLevelLoaded(Zavo::Managers::Events::EventArgs* args);
    void GetVariablesFromRemote();
};
