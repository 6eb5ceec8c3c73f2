// platform/engine/GLStateCache.h
#pragma once

// The GL state the engine sets most often, remembered so that a draw only calls GL for what
// changes: the program in use, the blend function (ONE, ZERO turns blending off), the texture
// bound on each unit and which vertex attributes are enabled. Code that changes this state
// behind the cache's back (a drawing surface toggling GL_BLEND) tells it so, and after the
// context is re-created `invalidate` forgets everything.
//
// Attribute slots are fixed for every program: position 0, colour 1, texture coordinates 2.

#include <GLES2/gl2.h>

namespace engine {

enum VertexAttrib : GLuint { kVertexAttribPosition = 0, kVertexAttribColor = 1, kVertexAttribTexCoords = 2 };

enum VertexAttribFlags : unsigned {
    kVertexAttribFlagNone = 0,
    kVertexAttribFlagPosition = 1u << 0,
    kVertexAttribFlagColor = 1u << 1,
    kVertexAttribFlagTexCoords = 1u << 2,
    kVertexAttribFlagPosColorTex = kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoords,
};

struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
};

// Premultiplied source over destination, the engine's default.
constexpr BlendFunc kBlendPremultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
// Copies the source: used for opaque tiles and snapshots.
constexpr BlendFunc kBlendDisable{GL_ONE, GL_ZERO};

class GLStateCache {
public:
    static constexpr int kMaxTextureUnits = 8;

    // Forgets everything (a new context) and counts one more context generation.
    static void invalidate();
    // Objects made in an earlier generation belong to a context that is gone.
    static unsigned getContextGeneration() { return contextGeneration; }
    static void useProgram(GLuint program);
    static void deleteProgram(GLuint program);
    static void blendFunc(GLenum src, GLenum dst);
    static void blendFunc(const BlendFunc& func) { blendFunc(func.src, func.dst); }
    // GL_BLEND was switched on (or off) outside the cache.
    static void blendingWasSetOutside(bool enabled);
    static void bindTexture2D(GLuint texture) { bindTexture2DN(0, texture); }
    // Leaves unit 0 active, the unit every engine draw uses.
    static void bindTexture2DN(unsigned unit, GLuint texture);
    static void deleteTexture(GLuint texture);
    static void enableVertexAttribs(unsigned flags);

    // Draw calls since the last reset (the per-frame statistic).
    static void incrementDrawCalls() { ++drawCalls; }
    static unsigned getDrawCalls() { return drawCalls; }
    static void resetDrawCalls() { drawCalls = 0; }

private:
    static unsigned drawCalls;
    static unsigned contextGeneration;
};

} // namespace engine
