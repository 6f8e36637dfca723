#pragma once

namespace engine {

// Compiles and links a GL program from its vertex and fragment sources. Throws std::runtime_error with the
// compiler's or linker's log when it does not build. Needs a current GL context.
unsigned BuildShaderProgram(const char* vertexSource, const char* fragmentSource);

} // namespace engine
