/*
 * Keeps a triangle mesh in CPU memory and marks edits with a version counter, making no GL calls
 * itself. Vertices have to be set before triangles, because indices are checked against the
 * vertices present at that moment, and normals are derived from both, so they come last. A
 * destroyed mesh leaves its id in a shared list, from which the renderer later frees the GPU
 * buffers.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The first id is 1, and a later mesh does not get the id of a destroyed one.
uint64_t NextMeshId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

namespace detail {
std::vector<uint64_t>& ReleasedMeshIds() {
    // Never freed: meshes held by statics are destroyed at exit.
    static auto* ids = new std::vector<uint64_t>();
    return *ids;
}
}  // namespace detail

Mesh::Mesh() : id_(NextMeshId()) {}

Mesh::~Mesh() {
    detail::ReleasedMeshIds().push_back(id_);
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::SetUVs(std::vector<Vec2> uv) {
    uv_ = std::move(uv);
    ++version_;
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles) {
    if (triangles.size() % 3 != 0) {
        Log::Error("Mesh: triangle index count " + std::to_string(triangles.size()) +
                   " is not a multiple of 3");
        return false;
    }
    // All indices are checked before anything is stored, so a rejected list leaves the old
    // triangles and version_ as they were. An empty list passes and removes all triangles.
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] >= vertices_.size()) {
            Log::Error("Mesh: triangle index " + std::to_string(i) + " is " +
                       std::to_string(triangles[i]) + " but the mesh has " +
                       std::to_string(vertices_.size()) + " vertices");
            return false;
        }
    }
    triangles_ = std::move(triangles);
    ++version_;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    triangles_.clear();
    bounds_ = {};
    ++version_;
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> normals(vertices_.size(), Vec3{});
    // Each face adds its normal to its three corners, so shared vertices end up with a blend.
    // Corners (0,0,0), (1,0,0), (0,1,0) contribute (0,0,1).
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // Unnormalised: larger triangles weigh more.
        Vec3 n = Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) n = n.Normalized();
    normals_ = std::move(normals);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    // Midpoint and half size: x running from -1 to 3 gives centre 1 and extent 2.
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
