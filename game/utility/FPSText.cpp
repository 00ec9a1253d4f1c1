#include "game/utility/FPSText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace Zavo::Utility {

long long FPSText::Shown(float smoothedFrameTime) {
    if (!(smoothedFrameTime > 0)) return 0;
    // Float smoothing stalls a few rounding steps short of a steady frame time (60 fps settles at
    // 60.00003): rounding up with a ten-thousandth of slack keeps that from reading 61.
    const double fps = 1.0 / smoothedFrameTime;
    return static_cast<long long>(std::min(std::ceil(fps * (1 - 1e-4)), 1e9));
}

void FPSText::OnUpdate() {
    deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (engine::ui::Text* label = fpsText.Get()) label->SetNumber(Shown(deltaTime));
}

}  // namespace Zavo::Utility
