// drawing/GLNVSurface.h
#pragma once

// The drawing surface for GPUs with framebuffer fetch: every fragment shader reads the pixel
// beneath it and writes the per-channel maximum, with blending off, so strokes never darken
// where their stamps overlap. Chosen when the context lists "GL_NV_shader_framebuffer_fetch";
// the shaders may also be written in the EXT dialect, which the same mechanism offers elsewhere.

#include "drawing/GLDrawingSurface.h"

class GLNVSurface : public GLDrawingSurface {
public:
    // Null when the surface cannot be made or the capabilities name no fetch dialect. The first
    // form reads the capabilities of the current context.
    static GLNVSurface* create(const engine::Size& size);
    static GLNVSurface* create(const engine::Size& size, const DrawingSurfaceCapabilities& capabilities);

protected:
    explicit GLNVSurface(const DrawingSurfaceCapabilities& capabilities) : GLDrawingSurface(capabilities) {}
    friend class GLDrawingSurface;

    void internalDrawLineSolid() override;
    void internalDrawLineFilled() override;
    void internalDrawCircleSolid() override;
    void internalDrawCircleFilled() override;
    void internalDrawRectTintedFilled() override;

private:
    void drawMax(GLuint stampTexture);
    void drawFillMax(GLuint brushTexture);
};
