#pragma once
// Generated meshes. All stand on the Y axis and are centred at the origin unless noted; triangles
// face outwards (see Mesh.h for the winding) and normals are smooth except at hard edges.
//
//   auto ring = engine::Shapes::Torus(0.5f, 0.18f);          // lies flat, hole along Y
//   auto post = engine::Shapes::Cylinder(0.2f, 1.0f, 32, 0.04f);  // rounded rims

#include <memory>

#include "engine/core/Vector.h"
#include "engine/render/Mesh.h"

namespace engine {

class Shapes {
public:
    // A ring in the XZ plane: majorRadius to the tube's centre line, minorRadius of the tube.
    static std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments = 48,
                                       int minorSegments = 20);
    // Whether a cylinder has its flat end discs: an open one is for pieces stacked on one
    // another, whose ends are always covered (the rounded rims stay).
    enum class Ends { Closed, Open };
    // Cylinder of the given height; bevel > 0 rounds the two rims with that radius, in
    // bevelSteps bands each (a bevel a few pixels wide needs no more than two).
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 32,
                                          float bevel = 0, int bevelSteps = 4,
                                          Ends ends = Ends::Closed);
    // Total height includes the two hemispheres (a sphere when height <= 2 x radius).
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 32);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 32);
    static std::shared_ptr<Mesh> Box(Vec3 size);
    // Flat in XZ facing +Y, optionally subdivided.
    static std::shared_ptr<Mesh> Plane(float width, float depth, int subdivisions = 1);
    // Flat in XY facing -Z (towards a camera that looks down +Z).
    static std::shared_ptr<Mesh> Quad(float width, float height);
};

}  // namespace engine
