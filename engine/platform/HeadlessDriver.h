#pragma once
// Runs the frame loop without a window at a fixed frame time, so every run is deterministic.
//
//   engine::HeadlessDriver driver(1.0f / 60);
//   driver.RunSeconds(2.5);   // 150 frames
//   driver.RunFrames(1);

namespace engine {

class HeadlessDriver {
public:
    explicit HeadlessDriver(float frameSeconds = 1.0f / 60.0f);

    float frameSeconds() const { return frameSeconds_; }
    void SetFrameSeconds(float seconds);

    void RunFrames(int frames);
    // As many whole frames as fit in `seconds` of real (unscaled) time, rounded to the nearest
    // frame so that 0.2 s at 60 fps is exactly 12 frames.
    int RunSeconds(double seconds);
    static int FramesFor(double seconds, float frameSeconds);

private:
    float frameSeconds_;
};

}  // namespace engine
