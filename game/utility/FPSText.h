#pragma once
// Shows the frame rate in a label: the frame time smoothed exponentially (a tenth of the way each
// frame, from 0, so the first frames read high), as a whole number rounded up. Real frame time,
// so it keeps counting while the game is paused.
//
//   node->AddComponent<Zavo::Utility::FPSText>()->fpsText = label;   // "60" at a steady 60 fps

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Zavo::Utility {

class FPSText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> fpsText;
    float deltaTime = 0;  // smoothed frame time, seconds

    // Frames per second as shown for the smoothed frame time; 0 before any time has passed.
    static long long Shown(float smoothedFrameTime);

    void OnUpdate() override;
};

}  // namespace Zavo::Utility
