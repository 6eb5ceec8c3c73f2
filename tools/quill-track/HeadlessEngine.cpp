/*
 * Starts the context before the renderer is told of its surface, and takes both down again.
 */
#include "HeadlessEngine.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/engine/TextureCache.h"

bool HeadlessEngine::start(int width, int height)
{
    if (!context.create(width, height)) {
        return false;
    }
    engine::SurfaceRenderer::shared().surfaceCreated(width, height);
    started = true;
    return true;
}

HeadlessEngine::~HeadlessEngine()
{
    // After a failed start the shared singletons are left alone and only the context is destroyed.
    if (started) {
        engine::SurfaceRenderer::shared().shutdown();
        engine::Director::destroy();
        engine::TextureCache::purge();
        engine::ShaderCache::purge();
        engine::AutoreleasePool::shared().drain();
    }
    context.destroy();
}
