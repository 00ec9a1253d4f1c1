/*
 * Averages frame intervals over a window and lowers the scale one step when the mean runs long.
 */
#include "engine/platform/DrawingScale.h"

#include <algorithm>

namespace engine {

// A ratio of 3 gives a ceiling of 2 and a floor of 1; a ratio of 0.8 gives 0.8 for both, leaving
// no room to step down.
DrawingScale::DrawingScale(float deviceRatio) {
    const float ratio = deviceRatio > 0 ? deviceRatio : 1.0f;
    ceiling_ = std::min(ratio, kMaxScale);
    floor_ = std::min(ceiling_, 1.0f);
    scale_ = ceiling_;
}

void DrawingScale::Restart() {
    settle_ = kSettleFrames;
    counted_ = 0;
    sum_ = 0;
}

bool DrawingScale::OnFrame(double intervalSeconds, double targetSeconds) {
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    // One hitch (a tab switch, a garbage collection) must not decide alone.
    sum_ += std::clamp(intervalSeconds, 0.0, 4 * targetSeconds);
    if (++counted_ < kWindowFrames) return false;
    const bool slow = sum_ / counted_ > kLongFactor * targetSeconds;
    Restart();
    if (!slow || scale_ <= floor_) return false;
    scale_ = std::max(floor_, scale_ - kStep);
    return true;
}

}  // namespace engine
