/*
 * Times each frame with three engine systems that share one static Measure, and sums the results
 * into a window that a reader takes away. The input system stamps the start, the UI system marks
 * the end of the update part, and the render system computes both spans and adds them to the
 * window. Take copies the window out and empties it, so two readers would split the frames between
 * them.
 */
#include "game/debug/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/HeapAllocations.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Measure {
    bool installed = false;
    bool inFrame = false;
    Clock::time_point frameStart, updateEnd;
    uint64_t allocationsAtStart = 0;
    FrameStatsWindow window;
};

Measure& M() {
    static Measure measure;
    return measure;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// First in the input phase and last in the render phase, so every system of the frame is inside.
constexpr int kFirst = std::numeric_limits<int>::min();
constexpr int kLast = std::numeric_limits<int>::max();

}  // namespace

// Frames of zero time count in the millisecond averages but not in the frame rate. Frames of 0,
// 0.02 and 0.02 s give frames 3, timedFrames 2 and seconds 0.04, hence 50 frames per second.
void FrameStatsWindow::Add(const FrameCost& frame, double frameSeconds) {
    ++frames;
    if (frameSeconds > 0) {
        ++timedFrames;
        seconds += frameSeconds;
    }
    updateMsTotal += frame.updateMs;
    renderMsTotal += frame.renderMs;
    last = frame;
    peakAllocations = std::max(peakAllocations, frame.allocations);
}

void FrameStats::Install() {
    Measure& m = M();
    if (m.installed) return;
    m.installed = true;
    engine::HeapAllocations::Available();  // counting starts now
    engine::Engine::AddSystem(engine::FramePhase::Input, kFirst, [] {
        Measure& s = M();
        s.inFrame = true;
        s.allocationsAtStart = engine::HeapAllocations::Count();
        s.frameStart = Clock::now();
    });
    engine::Engine::AddSystem(engine::FramePhase::UI, kFirst, [] { M().updateEnd = Clock::now(); });
    engine::Engine::AddSystem(engine::FramePhase::Render, kLast, [] {
        Measure& s = M();
        // If Install runs after a frame's input phase, that frame has no start stamp and is
        // skipped.
        if (!s.inFrame) return;
        s.inFrame = false;
        const Clock::time_point end = Clock::now();
        FrameCost cost;
        cost.updateMs = Milliseconds(s.updateEnd - s.frameStart);
        cost.renderMs = Milliseconds(end - s.updateEnd);
        cost.allocations = engine::HeapAllocations::Count() - s.allocationsAtStart;
        s.window.Add(cost, engine::Time::unscaledDeltaTime());
    });
}

bool FrameStats::installed() {
    return M().installed;
}

FrameStatsWindow FrameStats::Take() {
    FrameStatsWindow taken = M().window;
    M().window = {};
    return taken;
}

bool FrameStats::countsAllocations() {
    return engine::HeapAllocations::Available();
}
