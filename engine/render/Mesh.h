#pragma once
// Triangle mesh data: positions, normals, texture coordinates and triangle indices. Shared between
// renderers through std::shared_ptr; the renderer uploads it on first use and again after edits.
//
//   auto mesh = std::make_shared<engine::Mesh>();
//   mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
//   mesh->SetTriangles({0, 1, 2});
//   mesh->RecalculateNormals();   // flat data in, smooth normals out
//
// Front faces: Cross(b - a, c - a) of a triangle (a, b, c) points out of the front. In the engine's
// left-handed world (x right, y up, z forward) that is clockwise seen from the front.

#include <cstdint>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

struct Bounds {
    Vec3 center{};
    Vec3 extents{};  // half sizes
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
};

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }

    // Setting vertices recomputes the bounds. Normals and uv that do not match the vertex count
    // are ignored at upload (zero normals, zero uv).
    void SetVertices(std::vector<Vec3> vertices);
    void SetNormals(std::vector<Vec3> normals);
    void SetUVs(std::vector<Vec2> uv);
    // Indices outside the vertex range are rejected with a log line; the mesh keeps its old ones.
    bool SetTriangles(std::vector<uint32_t> triangles);
    void Clear();

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Identity for GPU caches, and a counter bumped by every edit.
    uint64_t id() const { return id_; }
    uint32_t version() const { return version_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uv_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
    uint64_t id_;
    uint32_t version_ = 0;
};

namespace detail {
// Ids of meshes destroyed since the renderer last looked; it frees their GPU buffers.
std::vector<uint64_t>& ReleasedMeshIds();
}  // namespace detail

}  // namespace engine
