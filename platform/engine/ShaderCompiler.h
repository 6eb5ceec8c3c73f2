// platform/engine/ShaderCompiler.h
#pragma once

// Compiling a GL ES 2.0 shader and linking a program, the one way both the engine's programs and
// the drawing engine's do it. Failure is a value: 0 or false, with GL's info log in `log` (empty
// on success); nothing is logged here, so each caller reports the failure in its own words.

#include <GLES2/gl2.h>

#include <string>

namespace engine {

class ShaderCompiler {
public:
    // The compiled shader, or 0 when it does not compile (the failed shader is deleted).
    static GLuint compile(GLenum type, const std::string& source, std::string& log);
    // Links the program with the shaders attached to it; false when it does not link.
    static bool link(GLuint program, std::string& log);
};

} // namespace engine
