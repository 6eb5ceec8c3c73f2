/*
 * Ties three managers of GL objects to the life of the context, tearing them down and rebuilding
 * them together. Stamp images are not reloaded here but on their next use.
 */
#include "drawing/GLSurfaceResources.h"

GLSurfaceResources::GLSurfaceResources(const DrawingSurfaceCapabilities& capabilities)
    : textureManager(std::make_unique<GLTextureManager>()),
      brushTextures(std::make_unique<BrushTextureManager>(capabilities.contentScale, capabilities.npotSupported)),
      shaderManager(std::make_unique<PXShaderManager>(capabilities.fetchDialect))
{
}

void GLSurfaceResources::release()
{
    brushTextures->releaseAll();
    textureManager->releaseContext();
    shaderManager->releasePrograms();
    lost = true;
}

void GLSurfaceResources::restore(int surfaceWidth)
{
    shaderManager->reloadShaders();
    textureManager->restoreContext();
    brushTextures->createBrushTextures(surfaceWidth);
    // Cleared last, so `isLost` stays true until every rebuilding step has run.
    lost = false;
}
