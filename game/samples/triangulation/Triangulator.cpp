/*
 * Cuts a polygon into triangles by repeatedly finding a corner whose triangle holds no other
 * remaining corner and removing it. The signed area fixes the working direction first, since the
 * ear test accepts counter-clockwise corners alone. The corners themselves stay untouched; the
 * work is done on a shrinking list of their indices.
 */
#include "game/samples/triangulation/Triangulator.h"

#include <algorithm>
#include <limits>

namespace Zavo::Utility::Triangulator {

namespace {

float Cross(engine::Vec2 a, engine::Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float area = 0;
    // p trails q by one and starts at the last corner, which closes the outline. With no corners
    // the loop does not run.
    for (int p = n - 1, q = 0; q < n; p = q++)
        area += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    return area * 0.5f;
}

bool Triangulator::InsideTriangle(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C, engine::Vec2 P) {
    if (Cross(C - B, P - B) < 0) return false;
    return Cross(A - C, P - C) >= 0 && Cross(B - A, P - A) >= 0;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const engine::Vec2 A = m_points[V[u]], B = m_points[V[v]], C = m_points[V[w]];
    // Only a counter-clockwise corner with some area can be an ear.
    if (Cross(B - A, C - A) < std::numeric_limits<float>::denorm_min()) return false;
    for (int p = 0; p < n; ++p) {
        // The ear's own corners are skipped by list position, so another corner at the same
        // coordinates still counts as inside and blocks the ear.
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, m_points[V[p]])) return false;
    }
    return true;
}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;

    // Work counter-clockwise whatever order the corners came in.
    std::vector<int> V(n);
    // A zero area also takes the reversed order.
    const bool counterClockwise = Area() > 0;
    for (int i = 0; i < n; ++i) V[i] = counterClockwise ? i : n - 1 - i;

    int nv = n;
    int count = 2 * nv;  // tries left before the polygon counts as not simple
    for (int v = nv - 1; nv > 2;) {
        if (count <= 0) return indices;
        --count;

        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;

        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[u]);
            indices.push_back(V[v]);
            indices.push_back(V[w]);
            // The next corner slides into slot v and becomes u of the next try.
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    // Reversing flips both the winding and the triangle order: a square clipped as 3,0,1, 1,2,3
    // comes out as 3,2,1, 1,0,3.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

}  // namespace Zavo::Utility::Triangulator
