/*
 * Holds one static record of the GL state and calls GL only where a request differs from it.
 * Setters update the record together with GL, and deletions pass through here so that the record
 * never keeps the name of a deleted object. There is no locking: the calls belong on the thread
 * that owns the context.
 */
#include "platform/engine/GLStateCache.h"

namespace engine {

unsigned GLStateCache::drawCalls = 0;
unsigned GLStateCache::contextGeneration = 0;

namespace {

// "Unknown" values force the next call through to GL.
constexpr GLuint kUnknownName = ~0u;
constexpr GLenum kUnknownEnum = ~0u;

struct CachedState {
    GLuint program = kUnknownName;
    GLenum blendSrc = kUnknownEnum;
    GLenum blendDst = kUnknownEnum;
    // -1 is unknown, otherwise 0 or 1; -1 differs from both, so the first request reaches GL.
    int blendEnabled = -1;
    GLuint textures[GLStateCache::kMaxTextureUnits];
    // Has meaning only while `attribsKnown` is true.
    unsigned attribs = 0;
    bool attribsKnown = false;

    CachedState()
    {
        for (GLuint& texture : textures) {
            texture = kUnknownName;
        }
    }
};

CachedState& state()
{
    static CachedState cached;
    return cached;
}

void setBlending(bool enabled)
{
    CachedState& s = state();
    if (s.blendEnabled != static_cast<int>(enabled)) {
        if (enabled) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        s.blendEnabled = enabled;
    }
}

} // namespace

void GLStateCache::invalidate()
{
    state() = CachedState();
    ++contextGeneration;
}

void GLStateCache::useProgram(GLuint program)
{
    CachedState& s = state();
    if (s.program != program) {
        s.program = program;
        glUseProgram(program);
    }
}

void GLStateCache::deleteProgram(GLuint program)
{
    CachedState& s = state();
    // GL may reuse the number for a new program, which must not look as if it were already in use.
    if (s.program == program) {
        s.program = kUnknownName;
    }
    glDeleteProgram(program);
}

void GLStateCache::blendFunc(GLenum src, GLenum dst)
{
    // The factor pair is kept while blending is off. Premultiplied, then disabled, then
    // premultiplied again costs a glDisable and a glEnable but no second glBlendFunc.
    if (src == GL_ONE && dst == GL_ZERO) {
        setBlending(false);
        return;
    }
    setBlending(true);
    CachedState& s = state();
    if (s.blendSrc != src || s.blendDst != dst) {
        s.blendSrc = src;
        s.blendDst = dst;
        glBlendFunc(src, dst);
    }
}

void GLStateCache::blendingWasSetOutside(bool enabled)
{
    state().blendEnabled = enabled;
}

void GLStateCache::bindTexture2DN(unsigned unit, GLuint texture)
{
    if (unit >= kMaxTextureUnits) {
        return;
    }
    CachedState& s = state();
    if (s.textures[unit] != texture) {
        s.textures[unit] = texture;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, texture);
        if (unit != 0) {
            glActiveTexture(GL_TEXTURE0);
        }
    }
}

void GLStateCache::deleteTexture(GLuint texture)
{
    CachedState& s = state();
    // One texture can be bound on several units, so the loop goes through them all.
    for (GLuint& bound : s.textures) {
        if (bound == texture) {
            bound = kUnknownName;
        }
    }
    glDeleteTextures(1, &texture);
}

void GLStateCache::enableVertexAttribs(unsigned flags)
{
    CachedState& s = state();
    const GLuint slots[] = {kVertexAttribPosition, kVertexAttribColor, kVertexAttribTexCoords};
    for (unsigned i = 0; i < 3; ++i) {
        const unsigned bit = 1u << i;
        const bool wanted = (flags & bit) != 0;
        // Going from flags 7 to 5 changes only bit 1, so just the colour slot is disabled. The
        // first call sets all three slots.
        if (!s.attribsKnown || wanted != ((s.attribs & bit) != 0)) {
            if (wanted) {
                glEnableVertexAttribArray(slots[i]);
            } else {
                glDisableVertexAttribArray(slots[i]);
            }
        }
    }
    s.attribs = flags;
    s.attribsKnown = true;
}

} // namespace engine
