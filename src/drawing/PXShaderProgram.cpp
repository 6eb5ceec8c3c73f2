#include "drawing/PXShaderProgram.h"

#include "framework/CSMLogger.h"
#include "platform/engine/GLStateCache.h"

#include <vector>

namespace {

GLuint compile(GLenum kind, const std::string& source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        CSMLOG(CSMLOG_ERROR, "shader does not compile: %s", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

PXShaderProgram::~PXShaderProgram()
{
    reset();
}

void PXShaderProgram::reset()
{
    if (program != 0) {
        engine::GLStateCache::deleteProgram(program);
    }
    program = 0;
    mvpLocation = -1;
}

bool PXShaderProgram::build(const std::string& vertexSource, const std::string& fragmentSource)
{
    reset();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glBindAttribLocation(linked, 0, "a_position");
    glBindAttribLocation(linked, 2, "a_texCoord");
    glLinkProgram(linked);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(linked, sizeof(log), nullptr, log);
        CSMLOG(CSMLOG_ERROR, "program does not link: %s", log);
        glDeleteProgram(linked);
        return false;
    }
    program = linked;
    mvpLocation = glGetUniformLocation(program, "u_MVPMatrix");
    return true;
}

GLint PXShaderProgram::uniformLocation(const char* name) const
{
    return program != 0 ? glGetUniformLocation(program, name) : -1;
}

void PXShaderProgram::use(const float* mvp) const
{
    engine::GLStateCache::useProgram(program);
    if (mvpLocation >= 0) {
        glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp);
    }
}
