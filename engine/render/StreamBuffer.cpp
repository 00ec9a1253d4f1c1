/*
 * Keeps one GL buffer object per stream and regrows its storage under the same name, so attribute
 * pointers recorded in a vertex array stay valid after growth. Create must come before Upload,
 * which writes from offset 0 into whatever storage is there.
 */
#include "engine/render/StreamBuffer.h"

#include <algorithm>

namespace engine::detail {

StreamBuffer::~StreamBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void StreamBuffer::Create(size_t bytes) {
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    capacity_ = bytes;
    if (bytes)
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
}

void StreamBuffer::Upload(const void* data, size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bytes > capacity_) {
        // With capacity 1000, a request for 1100 bytes gives 2000, while one for 5000 gives
        // exactly 5000.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

StreamedVertexArray::~StreamedVertexArray() {
    if (vao) glDeleteVertexArrays(1, &vao);
}

void StreamedVertexArray::Create(size_t bytes) {
    if (!vao) glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    buffer.Create(bytes);
}

void SetInstanceAttributes(GLuint first, int count, GLsizei stride, size_t byteOffset,
                           int components) {
    for (int i = 0; i < count; ++i) {
        GLuint location = first + static_cast<GLuint>(i);
        glEnableVertexAttribArray(location);
        // With byteOffset 0 and count 4, the locations read from bytes 0, 16, 32 and 48.
        glVertexAttribPointer(
            location, components, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(byteOffset + static_cast<size_t>(i) * 16));
        // Divisor 1 advances the attribute once per instance, not per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace engine::detail
