#include "engine/platform/FrameGate.h"

#include "engine/platform/FramePacer.h"

namespace engine {

bool FrameGate::Due(double nowMs, int fps) {
    if (lastMs_ < 0) {
        lastMs_ = nowMs;
        dueMs_ = nowMs;
        delta_ = 1.0f / 60;
    } else {
        if (fps > 0 && nowMs < dueMs_ - kEarlyMs) return false;
        double seconds = (nowMs - lastMs_) / 1000.0;
        delta_ = seconds > FramePacer::kMaxFrameSeconds ? FramePacer::kMaxFrameSeconds
                                                         : static_cast<float>(seconds < 0 ? 0 : seconds);
        lastMs_ = nowMs;
    }
    if (fps > 0) {
        double period = 1000.0 / fps;
        // Deadlines follow a fixed grid so refresh rates that do not divide evenly still average
        // the target; after a stall the grid restarts instead of stepping a burst to catch up.
        dueMs_ += period;
        if (dueMs_ < nowMs - period) dueMs_ = nowMs + period;
    }
    return true;
}

}  // namespace engine
