/*
 * Simulates and draws a fixed-capacity pool of sprites that fly along curves to a target, or fall
 * freely without one. Emit fixes each particle's random values and path in screen pixels, OnUpdate
 * ages the particles and runs the callbacks, and Populate turns the visible ones into quads. An
 * arrived particle stays in the pool until the next OnUpdate, or until Emit needs its room, so its
 * final position can still be drawn. Callbacks may call Emit or Clear, but not SetCapacity.
 */
#include "engine/ui/UiParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/scheduling/FrameClocks.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

float Pick(UiRange r) {
    return Random::Range(r.min, r.max);
}

Vec2 Bezier(Vec2 a, Vec2 control, Vec2 b, float t) {
    const float u = 1 - t;
    return a * (u * u) + control * (2 * u * t) + b * (t * t);
}

// Runs a callback held in `slot` so that the callback may replace or clear it while it runs.
template <class Fn, class... Args>
void RunHeld(Fn& slot, Args... args) {
    // Moved out first, so assigning to the slot during the call does not destroy the function that
    // is running.
    Fn held = std::move(slot);
    slot = nullptr;
    held(args...);
    if (!slot) slot = std::move(held);
}

}  // namespace

// With start 0, peak 1, end 0.5 and peakAt 0.25, life 0.125 gives 0.5 and life 0.625 gives 0.75.
// The peakAt tests avoid a division by zero at either end; a peakAt of 0 starts directly at the
// peak.
float UiParticleCurve::Evaluate(float life) const {
    life = Clamp01(life);
    if (life <= peakAt) return peakAt > 0 ? Lerp(start, peak, life / peakAt) : peak;
    return peakAt < 1 ? Lerp(peak, end, (life - peakAt) / (1 - peakAt)) : peak;
}

UiParticleBurst::UiParticleBurst(size_t capacity) : Graphic(/*raycastTarget=*/false) {
    SetCapacity(capacity);
}

void UiParticleBurst::SetCapacity(size_t capacity) {
    // OnUpdate is iterating arrivals_ while callbacks run, and the swap below would free that
    // storage.
    if (updating_) {
        Log::Error(Where() + ": the capacity cannot change from inside its own callbacks");
        return;
    }
    // Shrinking keeps the oldest particles. Emit relies on the size never exceeding capacity_, as
    // its unsigned subtraction would wrap.
    if (particles_.size() > capacity) particles_.resize(capacity);
    std::vector<UiParticle> kept;
    kept.reserve(capacity);
    kept.assign(particles_.begin(), particles_.end());
    particles_.swap(kept);
    // At most one arrival per particle, so with this reserve OnUpdate fills the list without
    // allocating.
    std::vector<uint32_t> arrivals;
    arrivals.reserve(capacity);
    arrivals_.swap(arrivals);
    capacity_ = capacity;
    warnedFull_ = false;
    SetDirty();
}

void UiParticleBurst::SetSettings(UiParticleSettings settings) {
    if (settings.sprites.empty()) {
        Log::Error(Where() + ": settings without sprites; the previous sprites are kept");
        settings.sprites = settings_.sprites;
    }
    if (settings.sprites.size() > UiParticleSettings::kMaxSprites) {
        Log::Error(Where() + ": " + std::to_string(settings.sprites.size()) +
                   " sprites given, only the first " +
                   std::to_string(UiParticleSettings::kMaxSprites) + " are used");
        settings.sprites.resize(UiParticleSettings::kMaxSprites);
    }
    settings_ = std::move(settings);
    // Makes the next Populate look the sprites up again, even in the same atlas.
    resolvedIn_ = nullptr;
    reportedMissing_ = false;
    // Particles already flying keep a sprite index that must stay in range.
    for (UiParticle& p : particles_)
        if (p.sprite >= settings_.sprites.size()) p.sprite = 0;
    SetDirty();
}

void UiParticleBurst::SetTarget(RectTransform* target) {
    if (!target) {
        Log::Error(Where() +
                   ": SetTarget was given no rectangle; use ClearTarget for particles "
                   "without a target");
        ClearTarget();
        return;
    }
    targetKind_ = TargetKind::Rect;
    targetRect_ = target;
    // Stored now so that there is a point to fly to if the rectangle is destroyed before it is
    // next read.
    targetPoint_ = target->localToScreen().Apply(target->rect().center());
}

void UiParticleBurst::SetTargetPoint(Vec2 screen) {
    targetKind_ = TargetKind::Point;
    targetRect_ = nullptr;
    targetPoint_ = screen;
}

// Particles already flying keep the last end point they were given, and onParticleArrived no
// longer runs for them.
void UiParticleBurst::ClearTarget() {
    targetKind_ = TargetKind::None;
    targetRect_ = nullptr;
}

int UiParticleBurst::Emit(int count) {
    if (count <= 0) return 0;
    // Arrived particles are given up early only when the new ones would not fit.
    if (particles_.size() + static_cast<size_t>(count) > capacity_) DropArrived();
    const size_t room = capacity_ - particles_.size();
    // With capacity 100 and 90 still flying, Emit(20) adds 10, warns about the other 10 and
    // returns 10. The warning comes once until SetCapacity is called.
    const int n = static_cast<int>(std::min(room, static_cast<size_t>(count)));
    if (n < count && !warnedFull_) {
        warnedFull_ = true;
        Log::Warning(Where() + ": pool of " + std::to_string(capacity_) + " is full, " +
                     std::to_string(count - n) + " particles dropped (raise the capacity)");
    }
    if (n == 0) return 0;

    const Vec2 start = StartPoint();
    const float ppu = PixelsPerUnit();
    Vec2 target;
    const bool hasTarget = TargetPoint(target);
    const UiParticleSettings& s = settings_;
    const int spriteCount = static_cast<int>(s.sprites.size());
    for (int i = 0; i < n; ++i) {
        UiParticle p;
        p.start = start;
        p.position = start;
        p.delay = std::max(0.0f, Pick(s.delay));
        p.duration = std::max(0.0f, Pick(s.duration));
        p.size = Pick(s.size);
        p.rotation = Pick(s.startRotation);
        p.spin = Pick(s.rotationSpeed);
        p.sprite = static_cast<uint8_t>(Random::Range(0, spriteCount));
        p.color = Lerp(s.colorA, s.colorB, Random::value());
        if (hasTarget) {
            p.end = target;
            const Vec2 line = target - start;
            const Vec2 across{-line.y, line.x};  // as long as the line
            const float side = Random::value() < 0.5f ? -1.0f : 1.0f;
            // `across` is the line turned by 90 degrees at equal length, so bend is a fraction of
            // the distance: 0.3 on a 200 pixel line puts the control point 60 pixels off the
            // middle, and the curve itself passes 30 pixels off. The random side spreads particles
            // both ways.
            p.control = start + line * 0.5f + across * (Pick(s.bend) * side);
        } else {
            const float dx = Pick(s.spreadX) * ppu;
            p.end = start + Vec2{dx, Pick(s.drop) * ppu};
            // With the control point at half of dx, x moves evenly along the curve while y follows
            // a parabola. For lift 100 and drop -50 at one pixel per unit, the middle of the path
            // is 37.5 pixels above the start.
            p.control = start + Vec2{dx * 0.5f, Pick(s.lift) * ppu};
        }
        p.scale = s.scale.Evaluate(0);
        p.alpha = s.alpha.Evaluate(0);
        p.visible = p.delay <= 0;
        // Ordinals run on across Emit calls until the burst completes or is cleared.
        p.ordinal = nextOrdinal_++;
        p.bornFrame = Time::frameCount();
        particles_.push_back(p);
    }
    SetDirty();
    return n;
}

void UiParticleBurst::Clear() {
    if (!particles_.empty()) SetDirty();
    particles_.clear();
    nextOrdinal_ = 0;
    // Tells an OnUpdate that is running callbacks that its pool was emptied, so it stops reporting
    // old arrivals.
    ++generation_;
}

void UiParticleBurst::OnUpdate() {
    DropArrived();
    if (particles_.empty()) return;
    const float dt = Time::Delta(timeMode_);
    const uint64_t frame = Time::frameCount();
    Vec2 target;
    const bool hasTarget = TargetPoint(target);
    arrivals_.clear();
    for (UiParticle& p : particles_) {
        // Emitted in this frame: it shows where it starts and sets off from the next one.
        if (p.bornFrame == frame) continue;
        Advance(p, dt, hasTarget, target);
        // Ordinals are kept rather than pointers, because an Emit from a callback may move or
        // remove particles.
        if (p.arrived) arrivals_.push_back(p.ordinal);
    }
    SetDirty();
    if (arrivals_.empty()) return;

    // Callbacks run once the pool is consistent; they may emit more or clear the burst.
    updating_ = true;
    const uint32_t generation = generation_;
    // Without a target, particles only reach the end of their fall, so no arrival is reported;
    // onComplete still runs.
    if (hasTarget) {
        for (uint32_t ordinal : arrivals_) {
            if (!onParticleArrived || generation != generation_) break;
            RunHeld(onParticleArrived, static_cast<int>(ordinal));
        }
    }
    if (generation == generation_) {
        // Particles emitted by an arrival callback have not arrived, so completion waits for them
        // too.
        const bool allArrived = std::all_of(particles_.begin(), particles_.end(),
                                            [](const UiParticle& p) { return p.arrived; });
        if (allArrived) {
            // Reset before the callback, so a burst emitted from onComplete counts from 0.
            nextOrdinal_ = 0;
            if (onComplete) RunHeld(onComplete);
        }
    }
    updating_ = false;
}

void UiParticleBurst::Advance(UiParticle& p, float dt, bool hasTarget, Vec2 target) const {
    p.age += dt;
    // Being short of the delay by less than kSlack counts as having reached it; the end of the
    // flight is treated the same way.
    if (p.age + FrameClocks::kSlack < p.delay) {
        p.visible = false;
        return;
    }
    p.visible = true;
    const double flown = p.age - p.delay;
    // A duration of 0 is done at once, which also keeps the division below from seeing it. With
    // delay 0.1, duration 0.4 and age 0.3, life is 0.5.
    const bool done = flown + FrameClocks::kSlack >= p.duration;
    const float life = done ? 1.0f : static_cast<float>(flown / p.duration);
    // Only the end follows a moving target; the control point stays where Emit put it.
    if (hasTarget) p.end = target;
    p.position =
        done ? p.end : Bezier(p.start, p.control, p.end, Evaluate(settings_.pathEase, life));
    // The ease shapes the path alone; scale and alpha follow the plain life fraction.
    p.rotation += p.spin * dt;
    p.scale = settings_.scale.Evaluate(life);
    p.alpha = settings_.alpha.Evaluate(life);
    p.arrived = done;
}

void UiParticleBurst::DropArrived() {
    const size_t before = particles_.size();
    std::erase_if(particles_, [](const UiParticle& p) { return p.arrived; });
    if (particles_.size() != before) SetDirty();
}

Vec2 UiParticleBurst::StartPoint() const {
    if (startAtPoint_) return startPoint_;
    const RectTransform* rt = rectTransform();
    return rt ? rt->localToScreen().Apply(rt->rect().center()) : Vec2{};
}

// The square root of the area scale, which rotation does not change: axis scales of 2 and 8 give
// 4.
float UiParticleBurst::PixelsPerUnit() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return 1;
    const Affine2& m = rt->localToScreen();
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

bool UiParticleBurst::TargetPoint(Vec2& out) {
    switch (targetKind_) {
        case TargetKind::None:
            return false;
        case TargetKind::Rect:
            // While the rectangle lives, its centre is refreshed on each call; afterwards the last
            // known centre remains the target.
            if (const RectTransform* rt = targetRect_.Get())
                targetPoint_ = rt->localToScreen().Apply(rt->rect().center());
            break;
        case TargetKind::Point:
            break;
    }
    out = targetPoint_;
    return true;
}

void UiParticleBurst::Populate(UiMesh& mesh, const GraphicContext& context) const {
    // Sprite pointers belong to one atlas, so a different atlas means a new lookup. A missing
    // sprite stays null and its particles are skipped below; only the first missing name is logged
    // per SetSettings.
    if (resolvedIn_ != &context.atlas) {
        resolvedIn_ = &context.atlas;
        resolved_.fill(nullptr);
        for (size_t i = 0; i < settings_.sprites.size(); ++i) {
            resolved_[i] = context.atlas.FindSprite(settings_.sprites[i]);
            if (!resolved_[i] && !reportedMissing_) {
                reportedMissing_ = true;
                Log::Error(Where() + ": no sprite '" + settings_.sprites[i] + "' in the UI atlas");
            }
        }
    }
    const Color tint = DrawColor(context.alpha);
    for (const UiParticle& p : particles_) {
        if (!p.visible) continue;
        const Sprite* sprite = resolved_[p.sprite];
        if (!sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0) continue;
        // Size sets the longer side: size 20 at two pixels per unit and scale 1 makes a 64x32
        // sprite 40 by 20 pixels.
        const float longer = p.size * p.scale * context.pixelsPerUnit;
        const float aspect = sprite->rect.w / sprite->rect.h;
        const float w = aspect >= 1 ? longer : longer * aspect;
        const float h = aspect >= 1 ? longer / aspect : longer;
        // Positions are already screen pixels, so the node's own transform is not applied again.
        // The quad is centred on the origin and therefore spins about its middle.
        const Affine2 place =
            Affine2::TranslateRotateScale(p.position, p.rotation * kDegToRad, {1, 1});
        const Color color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b,
                          p.color.a * tint.a * p.alpha};
        EmitSimple(mesh, place,
                   {&context.atlas, sprite, {-w * 0.5f, -h * 0.5f, w, h}, color, kEdge, 0});
    }
}

std::string UiParticleBurst::Where() const {
    return "UiParticleBurst on '" + (node() ? node()->name() : std::string("(no node)")) + "'";
}

}  // namespace engine::ui
