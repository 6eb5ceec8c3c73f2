/*
 * Builds a GL program from two sources and keeps what is needed to build it again. The order is
 * fixed: compile both shaders, bind attribute names to slots, link, then look up the uniforms,
 * because a binding only takes effect at the next link and locations exist only after it. A failed
 * compile or link deletes the objects and leaves `program` at 0, which `addAttribute`, `link` and
 * `getUniformLocation` test. Program switches go through GLStateCache, so its record stays in step
 * with GL.
 */
#include "platform/engine/GLProgram.h"

#include "platform/android/Log.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/MatrixStack.h"
#include "platform/engine/ShaderCompiler.h"

#include <cstring>

namespace engine {

const char* const kAttributeNamePosition = "a_position";
const char* const kAttributeNameColor = "a_color";
const char* const kAttributeNameTexCoord = "a_texCoord";
const char* const kUniformNameMVPMatrix = "u_MVPMatrix";
const char* const kUniformNameTexture = "u_texture";
const char* const kUniformNameColor = "u_color";

namespace {

void logError(const std::string& what, const std::string& detail)
{
    platform::logWrite(platform::LogPriority::Error, "engine", (what + ": " + detail).c_str());
}

} // namespace

GLProgram* GLProgram::create(const std::string& vertexSource, const std::string& fragmentSource)
{
    return autoreleaseInitialised(new GLProgram(),
                                  [&](GLProgram& program) { return program.build(vertexSource, fragmentSource); });
}

GLProgram::~GLProgram()
{
    deleteObjects();
}

// A name of 0 means not created and is skipped. The program is deleted through the cache because
// GL may hand the same number out again, and a stale entry would then suppress a needed
// glUseProgram.
void GLProgram::deleteObjects()
{
    if (vertexShader) {
        glDeleteShader(vertexShader);
    }
    if (fragmentShader) {
        glDeleteShader(fragmentShader);
    }
    if (program) {
        GLStateCache::deleteProgram(program);
    }
    reset();
}

// Makes no GL calls, so it can run after the context is lost. With the locations at -1 the uniform
// setters do nothing.
void GLProgram::reset()
{
    mvpLoaded = false;
    program = vertexShader = fragmentShader = 0;
    mvpLocation = textureLocation = colorLocation = -1;
}

GLuint GLProgram::compile(GLenum type, const std::string& source)
{
    std::string log;
    const GLuint shader = ShaderCompiler::compile(type, source, log);
    if (shader == 0) {
        logError(type == GL_VERTEX_SHADER ? "vertex shader does not compile" : "fragment shader does not compile",
                 log);
    }
    return shader;
}

bool GLProgram::initWithSources(const std::string& vertex, const std::string& fragment)
{
    deleteObjects();
    // When `reload` calls this, both parameters refer to these very members; the self-assignment
    // leaves the strings unchanged.
    vertexSource = vertex;
    fragmentSource = fragment;
    attributes.clear();
    vertexShader = compile(GL_VERTEX_SHADER, vertex);
    fragmentShader = compile(GL_FRAGMENT_SHADER, fragment);
    // Tested only after both compiles, so errors in both shaders reach the log in one attempt.
    if (!vertexShader || !fragmentShader) {
        deleteObjects();
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    return true;
}

void GLProgram::addAttribute(const std::string& name, GLuint slot)
{
    if (program) {
        glBindAttribLocation(program, slot, name.c_str());
    }
    // Remembered so that `reload` can bind the same slots in the new program.
    attributes.emplace_back(name, slot);
}

bool GLProgram::link()
{
    if (!program) {
        return false;
    }
    std::string log;
    const bool linked = ShaderCompiler::link(program, log);
    // The shaders are part of the program now; the program keeps them alive.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    // Zeroed so that `deleteObjects` does not delete the shaders a second time.
    vertexShader = fragmentShader = 0;
    if (!linked) {
        logError("program does not link", log);
        deleteObjects();
        return false;
    }
    return true;
}

void GLProgram::updateUniforms()
{
    mvpLocation = glGetUniformLocation(program, kUniformNameMVPMatrix);
    textureLocation = glGetUniformLocation(program, kUniformNameTexture);
    colorLocation = glGetUniformLocation(program, kUniformNameColor);
    // Linking sets uniforms back to zero, so a matrix loaded earlier no longer counts.
    mvpLoaded = false;
    if (textureLocation >= 0) {
        // Every engine draw samples unit 0.
        GLStateCache::useProgram(program);
        // glUniform1i writes to the program in use, hence the switch just before it.
        glUniform1i(textureLocation, 0);
    }
}

bool GLProgram::build(const std::string& vertex, const std::string& fragment)
{
    if (!initWithSources(vertex, fragment)) {
        return false;
    }
    addAttribute(kAttributeNamePosition, kVertexAttribPosition);
    addAttribute(kAttributeNameColor, kVertexAttribColor);
    addAttribute(kAttributeNameTexCoord, kVertexAttribTexCoords);
    if (!link()) {
        return false;
    }
    updateUniforms();
    return true;
}

bool GLProgram::reload()
{
    // A copy is needed: `initWithSources` clears `attributes` and `addAttribute` fills it again.
    const std::vector<std::pair<std::string, GLuint>> kept = attributes;
    // Not `deleteObjects`: the old numbers may already name other objects in the new context.
    reset();
    if (!initWithSources(vertexSource, fragmentSource)) {
        return false;
    }
    for (const auto& attribute : kept) {
        addAttribute(attribute.first, attribute.second);
    }
    if (!link()) {
        return false;
    }
    updateUniforms();
    return true;
}

void GLProgram::use() const
{
    GLStateCache::useProgram(program);
}

void GLProgram::setUniformsForBuiltins()
{
    if (mvpLocation < 0) {
        return;
    }
    // A uniform keeps its value in its program: load it only when the matrices changed.
    const Mat4 mvp = MatrixStack::shared().modelViewProjection();
    // The bytes are compared, so 0.0 and -0.0 count as different, which costs only an extra
    // upload. When nothing changed the program is not made current either; a draw still needs
    // `use`.
    if (!mvpLoaded || std::memcmp(mvp.m, loadedMVP.m, sizeof mvp.m) != 0) {
        GLStateCache::useProgram(program);
        glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp.m);
        loadedMVP = mvp;
        mvpLoaded = true;
    }
}

GLint GLProgram::getUniformLocation(const std::string& name) const
{
    return program ? glGetUniformLocation(program, name.c_str()) : -1;
}

// Writes to whichever program is current, so call `use` first.
void GLProgram::setUniformColor(float r, float g, float b, float a) const
{
    if (colorLocation >= 0) {
        glUniform4f(colorLocation, r, g, b, a);
    }
}

} // namespace engine
