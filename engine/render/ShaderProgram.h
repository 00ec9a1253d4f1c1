#pragma once
// A linked GLSL ES 3.00 program. Compile and link errors are logged with the program's name and
// the driver's message; a failed program reads as !valid() and draws nothing.

#include <string>

#include "engine/render/GL.h"

namespace engine::detail {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return program_ != 0; }
    GLuint id() const { return program_; }
    GLint Uniform(const char* name) const {
        return program_ ? glGetUniformLocation(program_, name) : -1;
    }

private:
    GLuint program_ = 0;
};

}  // namespace engine::detail
