/*
 * Keeps a vertex array, vertex buffer and index buffer for each mesh id. Upload compares versions
 * and refills the buffers only when they differ, while ReleaseDestroyed drops entries whose ids
 * were reported as released. Both, like the destructor, make GL calls and so need the context
 * current.
 */
#include "engine/render/GpuMeshCache.h"

#include "engine/render/Mesh.h"

namespace engine::detail {

namespace {
constexpr int kVertexFloats = 8;  // position, normal, uv
}

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, gpu] : meshes_) Delete(gpu);
}

void GpuMeshCache::Delete(GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
}

void GpuMeshCache::ReleaseDestroyed() {
    auto& released = ReleasedMeshIds();
    for (uint64_t id : released) {
        auto it = meshes_.find(id);
        // A mesh that was destroyed without ever being uploaded has no entry here.
        if (it == meshes_.end()) continue;
        Delete(it->second);
        meshes_.erase(it);
    }
    released.clear();
}

const GpuMesh& GpuMeshCache::Upload(const Mesh& mesh) {
    // A new entry starts with version ~0u, which sends it on to the upload. References to
    // unordered_map elements survive later insertions, so the result stays valid until its entry
    // is erased.
    GpuMesh& gpu = meshes_[mesh.id()];
    if (gpu.version == mesh.version()) return gpu;
    // GL names are created once; a later version refills the same buffers.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    // An array whose length differs from the positions is ignored as a whole, and default values
    // fill its place, so the vertex layout never changes.
    const bool hasNormals = normals.size() == positions.size();
    const bool hasUv = uv.size() == positions.size();
    scratch_.resize(positions.size() * kVertexFloats);
    for (size_t i = 0; i < positions.size(); ++i) {
        float* v = &scratch_[i * kVertexFloats];
        Vec3 n = hasNormals ? normals[i] : Vec3{};
        Vec2 t = hasUv ? uv[i] : Vec2{};
        v[0] = positions[i].x, v[1] = positions[i].y, v[2] = positions[i].z;
        v[3] = n.x, v[4] = n.y, v[5] = n.z;
        v[6] = t.x, v[7] = t.y;
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                 scratch_.data(), GL_STATIC_DRAW);
    // The stride is 32 bytes, with the normal at byte 12 and the uv at byte 24.
    const GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    // The element buffer binding is stored in the bound vertex array, so this must come before the
    // unbind below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(uint32_t)),
                 mesh.triangles().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    gpu.version = mesh.version();
    return gpu;
}

}  // namespace engine::detail
