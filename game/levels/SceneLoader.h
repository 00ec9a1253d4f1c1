#pragma once
// A stand-alone loader for games without a manager scene: when first active it replaces every
// loaded scene with sceneNames["Level" mod count] (sceneNames[0] before the first win).

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Zavo::Utility {

class SceneLoader : public engine::Component {
public:
    std::vector<std::string> sceneNames;  // authored

    void OnStarted() override;
};

}  // namespace Zavo::Utility
