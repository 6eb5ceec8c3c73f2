/*
 * Compares each request with remembered state and calls GL only on a difference. That works only
 * while the memory matches GL, so `syncBlending` has to run after other code may have switched
 * blending, and `resetForNewContext` once the context has been replaced.
 */
#include "drawing/GLSurfaceStateCache.h"

#include "platform/engine/GLStateCache.h"

void GLSurfaceStateCache::setBlendEquation(GLenum equation)
{
    if (equation != blendEquation) {
        glBlendEquation(equation);
        blendEquation = equation;
    }
}

void GLSurfaceStateCache::enable(unsigned bit)
{
    if ((capabilitiesEnabled & (1u << bit)) == 0) {
        glEnable(GL_BLEND);
        engine::GLStateCache::blendingWasSetOutside(true);
        capabilitiesEnabled |= 1u << bit;
    }
}

void GLSurfaceStateCache::disable(unsigned bit)
{
    if ((capabilitiesEnabled & (1u << bit)) != 0) {
        glDisable(GL_BLEND);
        engine::GLStateCache::blendingWasSetOutside(false);
        capabilitiesEnabled &= ~(1u << bit);
    }
}

void GLSurfaceStateCache::syncBlending()
{
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    capabilitiesEnabled =
        blending ? (capabilitiesEnabled | (1u << kBlendBit)) : (capabilitiesEnabled & ~(1u << kBlendBit));
    engine::GLStateCache::blendingWasSetOutside(blending);
}

void GLSurfaceStateCache::resetForNewContext()
{
    blendEquation = GL_FUNC_ADD;
    // With the bit cleared, `enable` really reaches GL; were it still set, the call would return
    // early and the new context would keep blending off.
    capabilitiesEnabled = 0;
    enable(kBlendBit);
}

void GLSurfaceStateCache::beginTarget(PXRenderTarget& target)
{
    // A repeated begin does nothing, so a single `endTarget` closes the target however many begins
    // came before.
    if (!renderTargetActive) {
        target.begin();
        renderTargetActive = true;
    }
}

void GLSurfaceStateCache::endTarget(PXRenderTarget& target)
{
    if (renderTargetActive) {
        target.end();
        renderTargetActive = false;
    }
}
