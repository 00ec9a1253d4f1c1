#pragma once
// GL buffers refilled every frame (instance data, shadow blobs, particles). A buffer grows only
// when a frame needs more than ever before (capacity at least doubles), so steady frames
// reallocate nothing.
//
//   detail::StreamedVertexArray blobs;
//   blobs.Create(256 * sizeof(Blob));            // both left bound: set the attributes up now
//   glVertexAttribPointer(...);
//   blobs.buffer.Upload(data, bytes);            // each frame
//   glBindVertexArray(blobs.vao);  glDrawArraysInstanced(...);

#include <cstddef>

#include "engine/render/GL.h"

namespace engine::detail {

class StreamBuffer {
public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    // Makes the buffer with room for `bytes` (may be 0) and leaves it bound to GL_ARRAY_BUFFER.
    void Create(size_t bytes);
    // Binds it to GL_ARRAY_BUFFER and uploads `bytes` of `data`, growing it first if needed.
    void Upload(const void* data, size_t bytes);
    GLuint id() const { return buffer_; }

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0;
};

// A vertex array that reads its attributes from one stream buffer.
struct StreamedVertexArray {
    GLuint vao = 0;
    StreamBuffer buffer;

    StreamedVertexArray() = default;
    ~StreamedVertexArray();
    StreamedVertexArray(const StreamedVertexArray&) = delete;
    StreamedVertexArray& operator=(const StreamedVertexArray&) = delete;

    // Makes both with room for `bytes` and leaves them bound for attribute set-up.
    void Create(size_t bytes);
};

// Per-instance float attributes at `count` consecutive locations from `first`, each of
// `components` floats, 16 bytes apart from `byteOffset` within an instance of `stride` bytes,
// reading from the buffer bound to GL_ARRAY_BUFFER.
void SetInstanceAttributes(GLuint first, int count, GLsizei stride, size_t byteOffset,
                           int components);

}  // namespace engine::detail
