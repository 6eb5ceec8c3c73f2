/*
 * Wraps GL's compile and link calls so that each clears the log, runs the step, asks for its
 * status and fetches the info log just on failure.
 */
#include "platform/engine/ShaderCompiler.h"

namespace engine {

namespace {

// GL's info log without the terminating NUL it counts in its length.
template <typename LengthQuery, typename LogQuery>
std::string infoLog(GLuint object, LengthQuery queryLength, LogQuery queryLog)
{
    GLint length = 0;
    queryLength(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) {
        return std::string();
    }
    // GL counts the terminating NUL, so a log of "abc" reports length 4; the buffer takes all 4
    // bytes and is then cut at the first NUL, leaving 3.
    std::string log(static_cast<std::size_t>(length), '\0');
    queryLog(object, length, nullptr, &log[0]);
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    return log;
}

} // namespace

GLuint ShaderCompiler::compile(GLenum type, const std::string& source, std::string& log)
{
    log.clear();
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // Starts as failure, so a query that raises a GL error and writes nothing is not taken for
    // success.
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A program that fails to link is not deleted here; it stays the caller's to dispose of.
bool ShaderCompiler::link(GLuint program, std::string& log)
{
    log.clear();
    glLinkProgram(program);
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        log = infoLog(program, glGetProgramiv, glGetProgramInfoLog);
        return false;
    }
    return true;
}

} // namespace engine
