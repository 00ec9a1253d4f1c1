/*
 * Builds meshes for simple solids and flat pieces on the CPU. The round shapes describe their
 * outline as profile points, with AddArc for the curved stretches, and Revolve turns that outline
 * into rows of vertices joined by triangles. Box, Plane and Quad lay out their corners directly.
 * For positive sizes they all keep one winding rule: Cross(b - a, c - a) of a triangle points to
 * the side its normal does, which the back-face culling in Renderer depends on.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The first three arrays run in parallel, one entry per vertex, and the indices point into all of
// them.
std::shared_ptr<Mesh> MakeMesh(std::vector<Vec3> vertices, std::vector<Vec3> normals,
                               std::vector<Vec2> uv, std::vector<uint32_t> triangles) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A point of a profile in the (radius, height) half plane, with its outward normal.
struct ProfilePoint {
    float r, y, nr, ny;
};

// Turns a profile around the Y axis. The profile runs bottom, then outside, then top (counter-
// clockwise in the (r, y) plane), which makes the triangles face outwards.
std::shared_ptr<Mesh> Revolve(const std::vector<ProfilePoint>& profile, int segments) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    const int rows = static_cast<int>(profile.size());
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    vertices.reserve(static_cast<size_t>(rows) * (segments + 1));
    normals.reserve(vertices.capacity());
    uv.reserve(vertices.capacity());
    for (int i = 0; i < rows; ++i) {
        const ProfilePoint& p = profile[i];
        // The last column repeats the first one's position with u = 1 instead of 0, so a texture
        // does not run backwards across the seam. Each row therefore has segments + 1 vertices.
        for (int s = 0; s <= segments; ++s) {
            float angle = 2 * kPi * static_cast<float>(s) / segments;
            float c = std::cos(angle), sn = std::sin(angle);
            vertices.push_back({p.r * c, p.y, p.r * sn});
            normals.push_back(Vec3{p.nr * c, p.ny, p.nr * sn}.Normalized());
            uv.push_back({static_cast<float>(s) / segments,
                          rows > 1 ? static_cast<float>(i) / (rows - 1) : 0});
        }
    }
    std::vector<uint32_t> triangles;
    // An upper bound, as skipped bands and poles add less. The profile must not be empty, or rows
    // - 1 would turn into a huge size.
    triangles.reserve(static_cast<size_t>(rows - 1) * segments * 6);
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i + 1 < rows; ++i) {
        // Skip degenerate bands (two profile points at the same place: hard edges).
        const ProfilePoint &p = profile[i], &q = profile[i + 1];
        if (p.r == q.r && p.y == q.y) continue;
        // At a pole (radius 0) one triangle of each quad has no area: only the other is kept.
        for (int s = 0; s < segments; ++s) {
            // a and b lie on the lower row, d and c above them. With 8 segments the stride is 9,
            // so row 1, column 2 gives a = 11, b = 12, d = 20, c = 21.
            uint32_t a = i * stride + s, b = a + 1, d = a + stride, c = d + 1;
            if (p.r > 0) triangles.insert(triangles.end(), {a, c, b});
            if (q.r > 0) triangles.insert(triangles.end(), {a, d, c});
        }
    }
    return MakeMesh(std::move(vertices), std::move(normals), std::move(uv), std::move(triangles));
}

// Quarter arc of radius `radius` around (cr, cy) from angle a0 to a1 (radians), normals radial.
void AddArc(std::vector<ProfilePoint>& out, float cr, float cy, float radius, float a0, float a1,
            int steps) {
    // Both ends are included, giving steps + 1 points. steps must be at least 1, which the callers
    // see to.
    for (int k = 0; k <= steps; ++k) {
        float a = a0 + (a1 - a0) * static_cast<float>(k) / steps;
        float c = std::cos(a), s = std::sin(a);
        // Rounding at a pole, or a tube thicker than its ring, can push the radius below 0, across
        // the axis. Clamping keeps it on the axis, where Revolve recognises a pole.
        out.push_back({std::max(0.0f, cr + radius * c), cy + radius * s, c, s});
    }
}

}  // namespace

std::shared_ptr<Mesh> Shapes::Torus(float majorRadius, float minorRadius, int majorSegments,
                                    int minorSegments) {
    minorSegments = std::max(minorSegments, 3);
    std::vector<ProfilePoint> profile;
    // A full turn from the lowest point by way of the outer side, the direction Revolve needs. The
    // closing point repeats the first, so v runs from 0 to 1 around the tube.
    AddArc(profile, majorRadius, 0, minorRadius, -kPi / 2, 3 * kPi / 2, minorSegments);
    return Revolve(profile, majorSegments);
}

std::shared_ptr<Mesh> Shapes::Cylinder(float radius, float height, int segments, float bevel,
                                       int bevelSteps, Ends ends) {
    const float h = height / 2;
    const bool closed = ends == Ends::Closed;
    bevelSteps = std::max(bevelSteps, 1);
    // Keeps the two bevels from overlapping: radius 1 and height 1 limit a bevel of 0.8 to 0.5.
    // Neither radius nor height may be negative, since std::clamp needs ordered bounds.
    bevel = std::clamp(bevel, 0.0f, std::min(radius, h));
    std::vector<ProfilePoint> p;
    if (closed) p.push_back({0, -h, 0, -1});
    if (bevel > 0) {
        if (closed) p.push_back({radius - bevel, -h, 0, -1});
        AddArc(p, radius - bevel, -h + bevel, bevel, -kPi / 2, 0, bevelSteps);
        // The straight wall is the band between the two arcs. Radius 1, height 2 and bevel 0.25
        // centre them at radius 0.75 and heights -0.75 and 0.75, and the wall spans those heights.
        AddArc(p, radius - bevel, h - bevel, bevel, 0, kPi / 2, bevelSteps);
        if (closed) p.push_back({radius - bevel, h, 0, 1});
    } else {
        // Each hard edge appears twice with the normals of the two faces.
        if (closed) p.push_back({radius, -h, 0, -1});
        p.push_back({radius, -h, 1, 0});
        p.push_back({radius, h, 1, 0});
        if (closed) p.push_back({radius, h, 0, 1});
    }
    if (closed) p.push_back({0, h, 0, 1});
    return Revolve(p, segments);
}

std::shared_ptr<Mesh> Shapes::Capsule(float radius, float height, int segments) {
    // height includes both round ends: radius 0.5 and height 2 put their centres at -0.5 and 0.5.
    // A height below 2 * radius gives a full sphere, taller than asked.
    const float half = std::max(0.0f, height / 2 - radius);
    // Each end is a quarter circle in the profile, so a quarter of the segments keeps the facets
    // about as long as they are wide.
    const int steps = std::max(4, segments / 4);
    std::vector<ProfilePoint> p;
    AddArc(p, 0, -half, radius, -kPi / 2, 0, steps);
    AddArc(p, 0, half, radius, 0, kPi / 2, steps);
    return Revolve(p, segments);
}

std::shared_ptr<Mesh> Shapes::Sphere(float radius, int segments) {
    // No straight part remains: both halves meet at the equator, and Revolve skips the empty band
    // between its two equal rows.
    return Capsule(radius, 2 * radius, segments);
}

std::shared_ptr<Mesh> Shapes::Box(Vec3 size) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;
    // n is the outward normal, u and v the directions along the face. Each face gets four vertices
    // of its own, 24 in all, because shared corners could not hold three different normals.
    auto face = [&](Vec3 n, Vec3 u, Vec3 v) {
        Vec3 c = Scale(n, h);
        Vec3 du = Scale(u, h), dv = Scale(v, h);
        uint32_t base = static_cast<uint32_t>(vertices.size());
        Vec3 corners[4] = {c - du - dv, c + du - dv, c + du + dv, c - du + dv};
        Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            vertices.push_back(corners[k]);
            normals.push_back(n);
            uv.push_back(uvs[k]);
        }
        // The winding is tested against the normal, so it does not hang on the order of u and v.
        bool outward = Dot(Cross(corners[1] - corners[0], corners[2] - corners[0]), n) > 0;
        if (outward)
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        else
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    };
    face({1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    face({-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    face({0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    face({0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    face({0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    face({0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    return MakeMesh(std::move(vertices), std::move(normals), std::move(uv), std::move(triangles));
}

std::shared_ptr<Mesh> Shapes::Plane(float width, float depth, int subdivisions) {
    const int n = std::max(subdivisions, 1);
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uv;
    std::vector<uint32_t> triangles;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            vertices.push_back({(u - 0.5f) * width, 0, (v - 0.5f) * depth});
            normals.push_back({0, 1, 0});
            uv.push_back({u, v});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(n + 1);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // With n = 2 the stride is 3, and the cell at j = 1, i = 0 uses p00 = 3, p10 = 4, p01
            // = 6, p11 = 7. Going along z before x makes the triangles face up.
            uint32_t p00 = j * stride + i, p10 = p00 + 1, p01 = p00 + stride, p11 = p01 + 1;
            triangles.insert(triangles.end(), {p00, p01, p11, p00, p11, p10});
        }
    }
    return MakeMesh(std::move(vertices), std::move(normals), std::move(uv), std::move(triangles));
}

std::shared_ptr<Mesh> Shapes::Quad(float width, float height) {
    const float w = width / 2, h = height / 2;
    auto mesh = std::make_shared<Mesh>();
    // Faces -z, towards a viewer looking along +z; from behind, Renderer culls it.
    mesh->SetVertices({{-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

}  // namespace engine
