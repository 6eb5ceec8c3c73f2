// drawing/GLSurfaceResources.h
#pragma once

// The GL objects a drawing surface draws with besides its render targets: the stamp and fill
// textures, the brush discs and the shader programs. They live in the GL context: `release`
// deletes them while the context still exists (the application is leaving the foreground) and
// `restore` builds them in the new context; in between `isLost` is true and nothing may draw.

#include "drawing/BrushTextureManager.h"
#include "drawing/DrawingSurfaceCapabilities.h"
#include "drawing/GLTextureManager.h"
#include "drawing/PXShaderManager.h"

#include <memory>

class GLSurfaceResources {
public:
    explicit GLSurfaceResources(const DrawingSurfaceCapabilities& capabilities);

    GLTextureManager& textures() const { return *textureManager; }
    BrushTextureManager& brushes() const { return *brushTextures; }
    PXShaderManager& shaders() const { return *shaderManager; }

    void release();
    // Builds everything again in the current context, the brush discs for `surfaceWidth`.
    void restore(int surfaceWidth);
    bool isLost() const { return lost; }

private:
    std::unique_ptr<GLTextureManager> textureManager;
    std::unique_ptr<BrushTextureManager> brushTextures;
    std::unique_ptr<PXShaderManager> shaderManager;
    bool lost = false;
};
