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
    const ShaderUniformLocations* l = useProgram(PXShaderManager::kNVTextureMax);
    if (l == nullptr) {
        return;
    }
    float colour[4];
    getFloatColor(currentCommand, true, colour);
    glUniform4fv(l->u_color, 1, colour);
    glUniform1i(l->u_texture, 0);
    engine::GLStateCache::bindTexture2D(stampTexture);
    setGLDisable(kBlendBit);
    batch->drawTextured();
}

void GLNVSurface::drawFillMax(GLuint brushTexture)
{
    const ShaderUniformLocations* l = useProgram(PXShaderManager::kNVTextureFillMax);
    if (l == nullptr) {
        return;
    }
    float colour[4];
    getFloatColor(currentCommand, true, colour);
    glUniform4fv(l->u_color, 1, colour);
    glUniform1i(l->u_texture, 0);
    glUniform1i(l->u_texture_fill, 1);
    setPatternUniforms(*l, currentCommand.texture);
    engine::GLStateCache::bindTexture2DN(1, textureOf(currentCommand.texture));
    engine::GLStateCache::bindTexture2D(brushTexture);
    setGLDisable(kBlendBit);
    batch->drawTextured();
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
