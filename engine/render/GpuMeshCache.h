#pragma once
// Meshes on the GPU, one vertex array per mesh id: uploaded on first use and again whenever the
// mesh's version changes; freed once the mesh itself is destroyed.
//
//   const detail::GpuMesh& gpu = cache.Upload(mesh);
//   glBindVertexArray(gpu.vao);  glDrawElements(GL_TRIANGLES, gpu.indexCount, ...);
//
// Attributes: 0 position, 1 normal, 2 uv (interleaved); locations from 3 are left for instances.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/GL.h"

namespace engine {
class Mesh;
}

namespace engine::detail {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint32_t version = ~0u;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // Leaves no vertex array bound.
    const GpuMesh& Upload(const Mesh& mesh);
    // Frees what meshes destroyed since the last call left on the GPU.
    void ReleaseDestroyed();

private:
    static void Delete(GpuMesh& gpu);

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::vector<float> scratch_;  // interleaved vertices of the mesh being uploaded
};

}  // namespace engine::detail
