#include "drawing/GLNVSurface.h"

namespace {

constexpr unsigned kBlendBit = 0;

} // namespace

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
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, stampTexture);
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
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textureOf(currentCommand.texture));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, brushTexture);
    setGLDisable(kBlendBit);
    batch->drawTextured();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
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
