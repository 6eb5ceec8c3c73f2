/*
 * Turns a pair of shader sources into one linked GL program and keeps its name and matrix
 * location. A build drops the old program first and stores the new one only after linking
 * succeeds, so a failed build leaves the name at 0. Building, using and deleting all need a
 * current GL context.
 */
#include "drawing/PXShaderProgram.h"

#include "framework/CSMLogger.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/ShaderCompiler.h"

#include <string>

namespace {

GLuint compile(GLenum kind, const std::string& source)
{
    std::string log;
    const GLuint shader = engine::ShaderCompiler::compile(kind, source, log);
    if (shader == 0) {
        CSMLOG(CSMLOG_ERROR, "shader does not compile: %s", log.c_str());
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
        // One of the names may be 0 here; GL ignores the deletion of shader 0, so the shader that
        // did compile is freed without a test.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    // Attribute bindings take effect at the next link, so both must come before it.
    glBindAttribLocation(linked, 0, "a_position");
    glBindAttribLocation(linked, 2, "a_texCoord");
    std::string log;
    const bool ok = engine::ShaderCompiler::link(linked, log);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!ok) {
        CSMLOG(CSMLOG_ERROR, "program does not link: %s", log.c_str());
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
    // The location is -1 without a linked program or an active matrix uniform.
    if (mvpLocation >= 0) {
        glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp);
    }
}
