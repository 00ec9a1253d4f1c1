#pragma once
// What each frame cost the CPU, measured around the engine's frame phases, and how many heap
// allocations it made where the build can count them (engine::HeapAllocations).
//
//   FrameStats::Install();                       // once per process; later calls do nothing
//   FrameStatsWindow window = FrameStats::Take(); // the frames since the last Take
//   window.framesPerSecond(), window.updateMs(), window.renderMs(), window.peakAllocations
//
// "Update" runs from the frame's input phase to the start of its UI phase (game logic, routines,
// timers, tweens, scene loads, destroys); "render" from there to the end of its render phase (UI
// layout and vertices, drawing). Time between frames (presenting, waiting) counts in neither.

#include <cstdint>

struct FrameCost {
    double updateMs = 0;
    double renderMs = 0;
    uint64_t allocations = 0;
};

// Frames summed up for a readout; Add one per finished frame.
struct FrameStatsWindow {
    int frames = 0;
    int timedFrames = 0;  // frames that took time (the boot steps frames of none)
    double seconds = 0;   // unscaled time the frames took
    double updateMsTotal = 0;
    double renderMsTotal = 0;
    FrameCost last;
    uint64_t peakAllocations = 0;

    void Add(const FrameCost& frame, double frameSeconds);
    // Frames per second of unscaled time; 0 before any frame that took time.
    double framesPerSecond() const { return seconds > 0 ? timedFrames / seconds : 0; }
    double updateMs() const { return frames ? updateMsTotal / frames : 0; }
    double renderMs() const { return frames ? renderMsTotal / frames : 0; }
};

class FrameStats {
public:
    static void Install();
    static bool installed();
    // The frames finished since the previous Take (or the install), and a fresh window.
    static FrameStatsWindow Take();
    // Whether allocations are counted in this build.
    static bool countsAllocations();
};
