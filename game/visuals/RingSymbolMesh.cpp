/*
 * Builds a raised mark that follows the curve of a torus, from a flat outline. The outline's long
 * edges are split first, then each copy adds a face and a side wall to one shared Builder.
 * Vertices get their place from RingSymbolSurface, which wraps outline coordinates around the ring
 * and the tube. The finished arrays move into a single mesh, so the copies are drawn together.
 */
#include "game/visuals/RingSymbolMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kLayers = 2;             // rings of the face's fan, so it bends with the tube
constexpr float kLongestEdge = 0.45f;  // outline units; longer edges are split to bend too
constexpr float kWallTilt = 0.5f;      // how much of the surface normal the wall's normal keeps

// Splits long edges so the face and wall follow the curve between corners.
std::vector<Vec2> Refined(const std::vector<Vec2>& outline) {
    std::vector<Vec2> out;
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        // An edge of length 1 gives ceil(2.22) = 3 steps, with points at 0, 1/3 and 2/3. Its end
        // is left to the next edge, which starts there, so no corner is doubled.
        const int steps = std::max(1, static_cast<int>(std::ceil((b - a).Length() / kLongestEdge)));
        for (int s = 0; s < steps; ++s)
            out.push_back(a + (b - a) * (static_cast<float>(s) / steps));
    }
    return out;
}

// Gathers the mesh in parallel arrays: one index means the same vertex in all three, so vertices
// go in through Add.
struct Builder {
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;

    uint32_t Add(Vec3 position, Vec3 normal, Vec2 texture) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texture);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // Winds the triangle so its front faces the way its corners' normals point.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        // The cross product points to the side from which the corners run counter-clockwise. If
        // that is against the summed normals, swapping two corners turns the triangle over, so
        // callers need not care about corner order.
        const Vec3 front = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        const Vec3 wanted = normals[a] + normals[b] + normals[c];
        if (Dot(front, wanted) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
};

}  // namespace

RingSurfacePoint RingSymbolSurface(Vec2 p, float lift, const RingSymbolPlacement& placement,
                                   float azimuth) {
    const float t = placement.tubeRadius;
    // Distance from the ring's axis to the surface at the mark's centre. Dividing a width by it
    // gives an angle: with ring radius 1, tube radius 0.25 and centre angle 0 it is 1.25, so a
    // half width of 0.25 spans 0.2 radians.
    const float along = placement.ringRadius + t * std::cos(placement.centreAngle);
    const float theta = azimuth + p.x * placement.halfWidth / along;
    const float phi = placement.centreAngle + p.y * placement.halfHeight / t;
    // Around the ring from -Z towards +X, and around the tube from the equator up.
    const Vec3 out{std::sin(theta), 0, -std::cos(theta)};
    const Vec3 normal = out * std::cos(phi) + Vec3{0, std::sin(phi), 0};
    // The lift runs along the surface normal, so a negative one ends below the surface.
    return {out * placement.ringRadius + normal * (t + lift), normal};
}

namespace {

// One copy of the mark: the face, a centre and kLayers rings of the outline shrunk towards it,
// then the wall with corners of its own, so the face's edge stays crisp.
void AddCopy(Builder& b, const std::vector<Vec2>& edge, const RingSymbolPlacement& placement,
             float azimuth) {
    const auto n = static_cast<uint32_t>(edge.size());
    auto texture = [](Vec2 p) { return Vec2{p.x * 0.5f + 0.5f, p.y * 0.5f + 0.5f}; };
    auto surface = [&](Vec2 p, float lift) {
        return RingSymbolSurface(p, lift, placement, azimuth);
    };
    // Taken before this copy adds anything, because the vertices of earlier copies are already in
    // the arrays.
    const auto first = static_cast<uint32_t>(b.vertices.size());
    const RingSurfacePoint middle = surface({0, 0}, placement.raise);
    const uint32_t centre = b.Add(middle.position, middle.normal, texture({0, 0}));
    for (int layer = 1; layer <= kLayers; ++layer) {
        const float scale = static_cast<float>(layer) / kLayers;
        for (const Vec2 corner : edge) {
            const RingSurfacePoint s = surface(corner * scale, placement.raise);
            b.Add(s.position, s.normal, texture(corner * scale));
        }
    }
    // Layers count from 1, after the centre vertex, and i wraps: with n = 10, layer 2 and i = 10
    // give first + 11, the start of that layer.
    auto faceVertex = [&](int layer, uint32_t i) { return first + 1 + (layer - 1) * n + i % n; };
    // The fan needs an outline whose points can all be reached from (0, 0) in a straight line
    // inside it; otherwise triangles would overlap or spill over the edge.
    for (uint32_t i = 0; i < n; ++i) b.Triangle(centre, faceVertex(1, i), faceVertex(1, i + 1));
    for (int layer = 1; layer < kLayers; ++layer)
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t a = faceVertex(layer, i), c = faceVertex(layer, i + 1);
            const uint32_t d = faceVertex(layer + 1, i), e = faceVertex(layer + 1, i + 1);
            b.Triangle(a, d, e);
            b.Triangle(a, e, c);
        }

    const auto wall = static_cast<uint32_t>(b.vertices.size());
    for (uint32_t i = 0; i < n; ++i) {
        const Vec2 before = edge[(i + n - 1) % n], here = edge[i], after = edge[(i + 1) % n];
        // Outward in the outline's plane (counter-clockwise: the edge turned right).
        const Vec2 d1 = here - before, d2 = after - here;
        // The sum of both edges' right-hand normals. At the lower right corner of a square, (1, 0)
        // followed by (0, 1) gives (1, -1), which points diagonally out. A clockwise outline would
        // turn the wall's normals inward.
        Vec2 side{d1.y + d2.y, -(d1.x + d2.x)};
        // The floor avoids dividing by zero where the outline doubles back and the two edges
        // cancel.
        side = side / std::max(side.Length(), 1e-6f);
        const RingSurfacePoint top = surface(here, placement.raise);
        // With a positive sink the foot lies inside the tube, so no gap shows under the wall.
        const RingSurfacePoint foot = surface(here, -placement.sink);
        // Outward in space, found by taking a small step along `side` and comparing the two
        // surface points, since the flat direction bends with the ring.
        const Vec3 outward =
            (surface(here + side * 0.01f, 0).position - surface(here, 0).position).Normalized();
        const Vec3 normal = (outward + top.normal * kWallTilt).Normalized();
        b.Add(top.position, normal, texture(here));
        b.Add(foot.position, normal, texture(here));
    }
    for (uint32_t i = 0; i < n; ++i) {
        // Each corner added two vertices, top then foot, hence the stride of 2. The last corner
        // joins up with the first.
        const uint32_t top = wall + 2 * i, foot = top + 1;
        const uint32_t nextTop = wall + 2 * ((i + 1) % n), nextFoot = nextTop + 1;
        b.Triangle(top, foot, nextFoot);
        b.Triangle(top, nextFoot, nextTop);
    }
}

}  // namespace

std::shared_ptr<engine::Mesh> BuildRingSymbolMesh(const std::vector<Vec2>& outline,
                                                  const RingSymbolPlacement& placement) {
    if (outline.size() < 3) {
        engine::Log::Error("BuildRingSymbolMesh: an outline needs at least 3 corners, got " +
                           std::to_string(outline.size()));
        return nullptr;
    }
    // Written as negated comparisons so that NaN fails too. A ring radius above the tube radius
    // keeps `along` positive in RingSymbolSurface, where it is a divisor.
    if (!(placement.tubeRadius > 0) || !(placement.ringRadius > placement.tubeRadius) ||
        placement.copies < 1) {
        engine::Log::Error(
            "BuildRingSymbolMesh: needs a ring radius above a positive tube radius and at least "
            "one copy");
        return nullptr;
    }
    const std::vector<Vec2> edge = Refined(outline);
    Builder b;
    for (int copy = 0; copy < placement.copies; ++copy) {
        // Centres the copies on azimuth 0: three sit at -1, 0 and 1 times the spacing, two at -0.5
        // and 0.5.
        const float offset =
            static_cast<float>(copy) - static_cast<float>(placement.copies - 1) / 2;
        AddCopy(b, edge, placement, offset * placement.spacing);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(b.vertices));
    mesh->SetNormals(std::move(b.normals));
    mesh->SetUVs(std::move(b.uv));
    mesh->SetTriangles(std::move(b.triangles));
    return mesh;
}
