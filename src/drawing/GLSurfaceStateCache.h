// drawing/GLSurfaceStateCache.h
#pragma once

// What a GL surface last told GL, so that it calls GL only on a change: the blend equation, the
// capabilities it switches (bit 0 is GL_BLEND) and whether its floating layer is the render
// target. The engine's sprites switch blending too: `syncBlending` reads GL's state back before
// the surface relies on the cache, and every change of blending is passed on to the engine's
// own cache. A new context starts from GL's defaults (`resetForNewContext`).

#include "drawing/PXRenderTarget.h"

#include <GLES2/gl2.h>

class GLSurfaceStateCache {
public:
    static constexpr unsigned kBlendBit = 0;

    void setBlendEquation(GLenum equation);
    void enable(unsigned bit);
    void disable(unsigned bit);
    void syncBlending();
    void resetForNewContext();

    // Begins rendering into `target` unless it is already the render target, and ends it.
    void beginTarget(PXRenderTarget& target);
    void endTarget(PXRenderTarget& target);

private:
    GLenum blendEquation = GL_FUNC_ADD;
    unsigned capabilitiesEnabled = 1u << kBlendBit;
    bool renderTargetActive = false;
};
