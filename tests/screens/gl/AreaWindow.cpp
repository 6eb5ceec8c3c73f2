/*
 * Builds the engine on a headless context, steps it by fixed 1/60 s frames and takes it down
 * again. The context comes first and goes last, since the renderer, the caches and the scene's
 * nodes may hold GL objects in it.
 */
#include "gl/AreaWindow.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/SurfaceRenderer.h"
#include "platform/engine/TextureCache.h"

bool AreaWindow::open(int width, int height)
{
    if (!context.create(width, height)) {
        return false;
    }
    engine::SurfaceRenderer::shared().surfaceCreated(width, height);
    scene = engine::Scene::create();
    engine::Director::sharedDirector()->runWithScene(scene.get());
    frames(1);
    return true;
}

void AreaWindow::close()
{
    // The scene is null when open found no context, and close still has to work then.
    if (scene) {
        scene->removeAllChildrenWithCleanup(true);
        scene.reset();
    }
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::SurfaceRenderer::shared().shutdown();
    engine::Director::destroy();
    engine::NotificationCenter::purgeNotificationCenter();
    engine::TextureCache::purge();
    engine::ShaderCache::purge();
    // Drained after the purges, while the context lives, so objects held only by the pool can
    // still free their GL objects.
    engine::AutoreleasePool::shared().drain();
    context.destroy();
}

void AreaWindow::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        engine::SurfaceRenderer::beginFrame();
        engine::Director::sharedDirector()->mainLoop(1.0f / 60.0f);
        engine::SurfaceRenderer::endFrame();
    }
}
