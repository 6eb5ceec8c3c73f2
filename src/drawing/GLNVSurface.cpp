/*
 * Draws lines, circles and tinted rectangles with a shader that computes the finished pixel
 * itself, so GL blending stays off. The overrides pick a stamp texture from `currentCommand` and
 * end in `drawMax`, or in `drawFillMax` for the filled variants. Lines ask for the brush disc of
 * twice the command's size, circles for that of the size itself.
 */
#include "drawing/GLNVSurface.h"

#include "platform/engine/GLStateCache.h"

namespace {

constexpr unsigned kBlendBit = 0;

} // namespace

GLNVSurface* GLNVSurface::create(const engine::Size& size)
{
    return create(size, DrawingSurfaceCapabilities::fromContext());
}

GLNVSurface* GLNVSurface::create(const engine::Size& size, const DrawingSurfaceCapabilities& capabilities)
{
    if (capabilities.fetchDialect == PXFetchDialect::None) {
        return nullptr;
    }
    return createSurface<GLNVSurface>(size, capabilities);
}

void GLNVSurface::drawMax(GLuint stampTexture)
{
    if (useStampProgram(PXShaderManager::kNVTextureMax, stampTexture) == nullptr) {
        return;
    }
    // With blending on, GL would mix the shader's finished maximum with the pixel a second time.
    setGLDisable(kBlendBit);
    batch->drawTextured();
}

void GLNVSurface::drawFillMax(GLuint brushTexture)
{
    if (useFillProgram(PXShaderManager::kNVTextureFillMax, brushTexture) == nullptr) {
        return;
    }
    setGLDisable(kBlendBit);
    batch->drawTextured();
    // Unbound through the engine's cache, so that the cache and GL still agree about unit 1.
    engine::GLStateCache::bindTexture2DN(1, 0);
}

void GLNVSurface::internalDrawLineSolid()
{
    drawMax(brushTextureName(currentCommand.size * 2.0f));
}

void GLNVSurface::internalDrawCircleSolid()
{
    drawMax(brushTextureName(currentCommand.size));
}

void GLNVSurface::internalDrawRectTintedFilled()
{
    drawMax(textureOf(currentCommand.texture));
}

void GLNVSurface::internalDrawLineFilled()
{
    drawFillMax(brushTextureName(currentCommand.size * 2.0f));
}

void GLNVSurface::internalDrawCircleFilled()
{
    drawFillMax(brushTextureName(currentCommand.size));
}
