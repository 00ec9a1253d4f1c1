#include "engine/render/ShaderProgram.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {

// The compiler's or linker's message for a shader or program object.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    getLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint StartCompile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// True when the shader compiled; else says why.
bool Compiled(const char* name, GLenum stage, GLuint shader) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    Log::Error(std::string("Renderer: ") + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " shader of '" + name +
               "' does not compile: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog));
    return false;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// Each status question waits for the driver (in the browser, for the GPU process): the link's
// answer covers both stages, so theirs are asked only when it fails.
bool ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = StartCompile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = StartCompile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // Both stages say what is wrong with them; only two good ones leave it to the linker.
        const bool vertexCompiled = Compiled(name, GL_VERTEX_SHADER, vs);
        const bool fragmentCompiled = Compiled(name, GL_FRAGMENT_SHADER, fs);
        if (vertexCompiled && fragmentCompiled)
            Log::Error(std::string("Renderer: shader '") + name +
                       "' does not link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog));
        glDeleteShader(vs);
        glDeleteShader(fs);
        glDeleteProgram(program);
        return false;
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    program_ = program;
    return true;
}

}  // namespace engine::detail
