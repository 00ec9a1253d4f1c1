#pragma once
// Where soft contact shadows fall this frame, worked out from world bounding boxes alone (no GL):
// each caster darkens the highest receiving surface below its bottom with an ellipse as wide as
// itself, fainter and wider the higher it floats, gone from 2.5 units up.
//
// A caster that stacks (MeshRenderer::mergeShadowWhenStacked) and rests on another caster, its
// bottom on the other's top and its centre over it, leaves no shadow of its own: the lowest
// caster of the stack darkens the surface once, as wide as the stack's widest member.
//
//   shadows.BeginFrame();
//   shadows.AddReceiver(groundBox);
//   shadows.AddCaster(pillarBaseBox, false);
//   shadows.AddCaster(ringBox, true);
//   shadows.Place(lighting.shadowStrength);
//   for (const detail::ContactShadows::Blob& b : shadows.blobs()) ...

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace engine::detail {

struct WorldBox {
    Vec3 min, max;
};

class ContactShadows {
public:
    // One shadow: an ellipse lying at height y, 24 bytes as the shadow pass streams it.
    struct Blob {
        float x, y, z, strength, radiusX, radiusZ;
    };

    ContactShadows();

    void BeginFrame();
    void AddReceiver(const WorldBox& box) { receivers_.push_back(box); }
    void AddCaster(const WorldBox& box, bool stacks) { casters_.push_back({box, stacks}); }
    // Works out the blobs of this frame's casters; `strength` is that of a caster at rest.
    void Place(float strength);
    const std::vector<Blob>& blobs() const { return blobs_; }

private:
    struct Caster {
        WorldBox box;
        bool stacks;
    };
    bool RestsOnAnotherCaster(const Caster& caster) const;

    std::vector<WorldBox> receivers_;
    std::vector<Caster> casters_;
    std::vector<uint8_t> resting_;  // per caster: it rests on another one and stacks
    std::vector<Blob> blobs_;
};

}  // namespace engine::detail
