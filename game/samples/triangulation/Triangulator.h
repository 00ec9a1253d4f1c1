#pragma once
// Ear clipping of a simple polygon into triangles over its own corners.
//
//   Zavo::Utility::Triangulator::Triangulator triangulator(corners);   // copies them
//   std::vector<int> indices = triangulator.Triangulate();             // three per triangle
//
// Corners may come in either turning direction; triangles come out clockwise (y up), the last
// one clipped first. Fewer than three corners give nothing. A polygon that is not simple (its
// edges cross) or has no ear left (collinear corners) stops the clipping after 2 x the remaining
// corners fruitless tries: what was clipped until then is returned as clipped, in that order,
// each triangle counter-clockwise.

#include <vector>

#include "engine/core/Vector.h"

namespace Zavo::Utility::Triangulator {

class Triangulator {
public:
    explicit Triangulator(const std::vector<engine::Vec2>& points) : m_points(points) {}

    std::vector<int> Triangulate() const;

    // P inside the triangle A, B, C (counter-clockwise) or on one of its edges.
    static bool InsideTriangle(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C, engine::Vec2 P);

private:
    // Signed area, positive for counter-clockwise corners (y up).
    float Area() const;
    // Whether V[u], V[v], V[w] is an ear of the n remaining corners V.
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;

    std::vector<engine::Vec2> m_points;
};

}  // namespace Zavo::Utility::Triangulator
