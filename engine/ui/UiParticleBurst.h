#pragma once
// Sprites flying across the UI: coins into the coin counter, stars into a level badge, confetti.
//
//   auto* coins = node->AddComponent<engine::ui::UiParticleBurst>(/*capacity=*/32);
//   engine::ui::UiParticleSettings s;
//   s.sprites = {"coin"};
//   s.delay = {0, 0.3f};
//   coins->SetSettings(s);
//   coins->SetTarget(counterRect);                  // flies to its centre, even while it moves
//   coins->onParticleArrived = [&](int i) { counter->Add(1); };
//   coins->onComplete = [&] { ... };
//   coins->Emit(12);                                // from the centre of the burst's own rect
//
// Each particle waits out a random delay, then follows a quadratic Bezier curve from the start to
// the target through a random control point beside the straight line, spinning, scaled and faded
// by small curves over its flight. Without a target (ClearTarget) it bursts upwards and falls
// away to a random point below: confetti. Randomness comes from engine::Random, so a seeded run
// repeats.
//
// Particles live in screen pixels (the canvas mesh's space); the start is taken from the burst's
// last layout when Emit is called, so emit once it has been laid out (a frame after creation).
// Sizes and distances in the settings are in the burst's own units and follow the canvas scale.
// Particles emitted during a frame show at the start in it and set off from the next one. A
// particle on its last frame is drawn at the target, the arrival callback runs (none without a
// target), and it leaves the pool on the next update; onComplete runs when the last one is done.
//
// The pool has a fixed capacity: emits beyond it are dropped (one warning the first time), and
// updates and draws allocate nothing. Unscaled time unless SetTimeMode(TimeMode::Game). Never a
// raycast target.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Atlas;
class RectTransform;
struct Sprite;

// A value over a particle's flight (0..1): start, rising or falling to peak at peakAt, then end.
struct UiParticleCurve {
    float start = 1, peak = 1, end = 1;
    float peakAt = 0.5f;
    float Evaluate(float life) const;
};

// Picked uniformly between min and max for each particle.
struct UiRange {
    float min = 0, max = 0;
};

struct UiParticleSettings {
    static constexpr size_t kMaxSprites = 8;
    std::vector<std::string> sprites{"coin"};  // one picked at random per particle
    UiRange delay{0, 0.25f};                   // seconds before it sets off
    UiRange duration{0.55f, 0.8f};             // seconds of flight
    UiRange size{64, 80};                      // own units, the sprite's longer side
    UiRange startRotation{0, 0};               // degrees
    UiRange rotationSpeed{0, 0};               // degrees per second
    // How far the control point sits beside the start-to-target line, as a fraction of its length
    // (either side).
    UiRange bend{0.15f, 0.45f};
    Ease pathEase = Ease::InOutSine;  // progress along the curve over the flight
    UiParticleCurve scale{0.7f, 1.15f, 0.8f, 0.35f};
    UiParticleCurve alpha{1, 1, 1, 0.5f};
    Color colorA = Color::White(), colorB = Color::White();  // a random mix of the two
    // Without a target, own units from the start: where it lands (x spread, y drop) and how high
    // the control point sits above the start.
    UiRange spreadX{-420, 420};
    UiRange drop{-900, -500};
    UiRange lift{300, 650};
};

// One live particle as of the last update (screen pixels, degrees).
struct UiParticle {
    Vec2 start, control, end;
    Vec2 position;
    float delay = 0, duration = 1;
    double age = 0;  // seconds since emitted, summed over frames
    float size = 0;  // own units
    float rotation = 0, spin = 0;
    float scale = 1, alpha = 1;
    Color color;
    uint32_t ordinal = 0;  // emission number, passed to onParticleArrived
    uint8_t sprite = 0;    // index into the settings' sprites
    bool visible = false;  // past its delay
    bool arrived = false;  // drawn at its end this frame, leaves on the next update
    uint64_t bornFrame = 0;
};

class UiParticleBurst : public Graphic {
public:
    explicit UiParticleBurst(size_t capacity = 64);

    // Keeps the live particles that fit; not from inside a callback of this burst.
    void SetCapacity(size_t capacity);
    size_t capacity() const { return capacity_; }

    const UiParticleSettings& settings() const { return settings_; }
    // The ranges apply to particles emitted afterwards; the curves and the path ease to those in
    // flight too. Sprite names past kMaxSprites are dropped, logged.
    void SetSettings(UiParticleSettings settings);

    // Start: the centre of the burst's own rectangle (default) or a screen point.
    void SetStartAtOwnCenter() { startAtPoint_ = false; }
    void SetStartPoint(Vec2 screen) {
        startAtPoint_ = true;
        startPoint_ = screen;
    }
    // Target: a rectangle's centre (followed while it moves; its last place once it is destroyed),
    // a screen point, or none (confetti).
    void SetTarget(RectTransform* target);
    void SetTargetPoint(Vec2 screen);
    void ClearTarget();

    // Adds up to `count` particles; returns how many fit in the pool.
    int Emit(int count);
    // Drops every particle without callbacks.
    void Clear();
    size_t liveCount() const { return particles_.size(); }
    const UiParticle& particle(size_t i) const { return particles_[i]; }
    bool IsPlaying() const { return !particles_.empty(); }

    TimeMode timeMode() const { return timeMode_; }
    void SetTimeMode(TimeMode mode) { timeMode_ = mode; }

    // Runs for each particle that reaches a target, with its emission number (counted from 0
    // since the burst was last idle).
    std::function<void(int)> onParticleArrived;
    // Runs when the last live particle has arrived (or landed, without a target).
    std::function<void()> onComplete;

    void OnUpdate() override;
    void Populate(UiMesh& mesh, const GraphicContext& context) const override;

private:
    enum class TargetKind : uint8_t { None, Point, Rect };

    Vec2 StartPoint() const;
    float PixelsPerUnit() const;
    bool TargetPoint(Vec2& out);
    void Advance(UiParticle& p, float dt, bool hasTarget, Vec2 target) const;
    void DropArrived();
    std::string Where() const;

    size_t capacity_ = 0;
    std::vector<UiParticle> particles_;  // capacity_ reserved
    std::vector<uint32_t> arrivals_;     // this update's arrivals, capacity_ reserved
    UiParticleSettings settings_;
    bool startAtPoint_ = false;
    Vec2 startPoint_;
    TargetKind targetKind_ = TargetKind::None;
    Ref<RectTransform> targetRect_;
    Vec2 targetPoint_;  // the point, or the rectangle's last known centre
    TimeMode timeMode_ = TimeMode::Unscaled;
    uint32_t nextOrdinal_ = 0;
    uint32_t generation_ = 0;  // bumped by Clear, so callbacks in flight stop
    bool updating_ = false;
    bool warnedFull_ = false;

    mutable std::array<const Sprite*, UiParticleSettings::kMaxSprites> resolved_{};
    mutable const Atlas* resolvedIn_ = nullptr;
    mutable bool reportedMissing_ = false;
};

}  // namespace engine::ui
