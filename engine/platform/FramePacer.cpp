/*
 * Times frames from start to start on a steady clock and sleeps off unused budget.
 */
#include "engine/platform/FramePacer.h"

#include <thread>

#include "engine/core/Time.h"

namespace engine {

FramePacer::FramePacer() : frameStart_(Clock::now()), lastStart_(frameStart_) {}

float FramePacer::BeginFrame() {
    frameStart_ = Clock::now();
    float dt = std::chrono::duration<float>(frameStart_ - lastStart_).count();
    lastStart_ = frameStart_;
    return dt > kMaxFrameSeconds ? kMaxFrameSeconds : dt;
}

void FramePacer::EndFrame() {
    const int fps = Time::targetFrameRate();
    if (fps <= 0) return;
    const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // Counted from this frame's own start, so an overlong frame is not made up for by shortening
    // the next ones.
    const auto deadline = frameStart_ + budget;
    if (Clock::now() < deadline) std::this_thread::sleep_until(deadline);
}

}  // namespace engine
