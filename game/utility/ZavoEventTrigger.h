#pragma once
// Fires its authored callbacks, in order, when raised (from a button, an animation, a script).
//
//   auto* trigger = node->AddComponent<Zavo::Utility::ZavoEventTrigger>();
//   trigger->myEvent.push_back([] { engine::Log::Info("opened"); });
//   trigger->Raise();
//
// Callbacks added while it is raised wait for the next Raise; empty ones are skipped.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Zavo::Utility {

class ZavoEventTrigger : public engine::Component {
public:
    std::vector<std::function<void()>> myEvent;

    void Raise();
};

}  // namespace Zavo::Utility
