/*
 * Turns the casters' and receivers' world boxes into ellipses. BeginFrame empties the lists, boxes
 * are added next, and Place then fills the blobs from both. Place first marks the casters that
 * rest on another, then gives the remaining ones a shadow on the highest surface beneath their
 * centre.
 */
#include "engine/render/ContactShadows.h"

#include <algorithm>

namespace engine::detail {

namespace {
constexpr float kReceiverTolerance = 0.05f;  // a surface this far above a bottom still takes it
constexpr float kFadeHeight = 2.5f;
constexpr float kSurfaceLift = 0.004f;  // above the receiver, clear of its depth
// A caster rests on another when its bottom is this close to the other's top.
constexpr float kRestBelow = 0.05f, kRestAbove = 0.1f;

Vec3 Center(const WorldBox& b) {
    return (b.min + b.max) * 0.5f;
}
}  // namespace

ContactShadows::ContactShadows() {
    receivers_.reserve(16);
    casters_.reserve(512);
    resting_.reserve(512);
    blobs_.reserve(512);
}

void ContactShadows::BeginFrame() {
    receivers_.clear();
    casters_.clear();
    blobs_.clear();
}

void ContactShadows::Place(float strength) {
    resting_.clear();
    // Every flag is needed before the main loop, which looks up resting casters both before and
    // after the current one.
    for (const Caster& c : casters_) resting_.push_back(c.stacks && RestsOnAnotherCaster(c));
    for (size_t i = 0; i < casters_.size(); ++i) {
        if (resting_[i]) continue;
        const WorldBox& c = casters_[i].box;
        const Vec3 center = Center(c);
        float halfX = (c.max.x - c.min.x) * 0.5f, halfZ = (c.max.z - c.min.z) * 0.5f;
        for (size_t k = 0; k < casters_.size(); ++k) {
            const WorldBox& d = casters_[k].box;
            // Direct contact is not checked: a resting caster higher up counts when its centre is
            // over this box, so the third member of a stack can widen the shadow too.
            if (!resting_[k] || d.min.y <= c.min.y) continue;
            const Vec3 dc = Center(d);
            if (dc.x < c.min.x || dc.x > c.max.x || dc.z < c.min.z || dc.z > c.max.z) continue;
            halfX = std::max(halfX, (d.max.x - d.min.x) * 0.5f);
            halfZ = std::max(halfZ, (d.max.z - d.min.z) * 0.5f);
        }
        const WorldBox* best = nullptr;
        for (const WorldBox& g : receivers_) {
            if (center.x < g.min.x || center.x > g.max.x || center.z < g.min.z ||
                center.z > g.max.z)
                continue;
            // With a bottom at 1.0, a surface top at 1.04 still qualifies and one at 1.06 does
            // not.
            if (g.max.y > c.min.y + kReceiverTolerance) continue;
            if (!best || g.max.y > best->max.y) best = &g;
        }
        if (!best) continue;
        const float height = std::max(0.0f, c.min.y - best->max.y);
        const float fade = std::clamp(1.0f - height / kFadeHeight, 0.0f, 1.0f);
        if (fade <= 0) continue;
        // A caster 1 unit up gets fade 0.6 and spread 1.85, so a half width of 0.5 becomes a
        // radius of 0.925.
        const float spread = 1.5f + height * 0.35f;
        blobs_.push_back({center.x, best->max.y + kSurfaceLift, center.z, strength * fade,
                          halfX * spread, halfZ * spread});
    }
}

bool ContactShadows::RestsOnAnotherCaster(const Caster& caster) const {
    const WorldBox& c = caster.box;
    const Vec3 center = Center(c);
    for (const Caster& other : casters_) {
        if (&other == &caster) continue;
        const WorldBox& o = other.box;
        const float gap = c.min.y - o.max.y;
        // The gap may run from -0.05 to 0.1. Requiring the other's bottom to be strictly lower
        // keeps two casters from resting on each other, which would leave both without a shadow.
        if (gap < -kRestBelow || gap > kRestAbove || o.min.y >= c.min.y) continue;
        if (center.x >= o.min.x && center.x <= o.max.x && center.z >= o.min.z &&
            center.z <= o.max.z)
            return true;
    }
    return false;
}

}  // namespace engine::detail
