#pragma once
// How many drawing-buffer pixels the browser canvas gets per CSS pixel. A phone's device pixel
// ratio (3 and more) would make the GPU fill up to 9 pixels for each one a player can tell apart;
// the scale is capped at 2 and steps down, 0.25 at a time, when frames keep running long, to no
// less than 1 (or the device's own ratio if it is lower). It never steps back up during a run:
// a size that flips back and forth costs more than it gains.
//
//   engine::DrawingScale scale(devicePixelRatio);
//   if (scale.OnFrame(intervalSeconds, 1.0 / 60)) ResizeCanvas(cssSize * scale.scale());
//   scale.Restart();   // the page was hidden or resized: the next frames are not typical

namespace engine {

class DrawingScale {
public:
    static constexpr float kMaxScale = 2.0f;
    static constexpr float kStep = 0.25f;
    // Frames skipped after a start, a restart or a step (shaders compiling, a new buffer size),
    // then frames averaged before deciding.
    static constexpr int kSettleFrames = 60;
    static constexpr int kWindowFrames = 30;
    // Frames whose mean interval exceeds the target's by this factor run long.
    static constexpr double kLongFactor = 1.5;

    explicit DrawingScale(float deviceRatio);

    float scale() const { return scale_; }
    float ceiling() const { return ceiling_; }
    float floor() const { return floor_; }

    // One stepped frame, `intervalSeconds` after the previous one. True when the scale changed.
    bool OnFrame(double intervalSeconds, double targetSeconds);
    void Restart();

    // Whether multisampling pays at this device pixel ratio: below 1.5 the pixels are big enough
    // for jagged edges to show; above it they are small, and on phones 4 samples each cost fill
    // rate the frame needs.
    static bool WantsMultisampling(float deviceRatio) { return deviceRatio < 1.5f; }

private:
    float ceiling_;
    float floor_;
    float scale_;
    int settle_ = kSettleFrames;
    int counted_ = 0;
    double sum_ = 0;
};

}  // namespace engine
