/*
 * Turns two GLSL sources into a linked program: each stage compiles on its own, then both are
 * attached and linked. A failure deletes the GL objects made so far and throws with the driver's
 * log. The caller owns the returned program.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <string>

namespace engine {

namespace {
GLuint Compile(GLenum stage, const char* source)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    // Read before the shader is deleted; a longer log is cut to 1023 characters.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
}
} // namespace

unsigned BuildShaderProgram(const char* vertexSource, const char* fragmentSource)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL only flags an attached shader for deletion, so both live until the program goes and need
    // no freeing later.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return program;
}

} // namespace engine
