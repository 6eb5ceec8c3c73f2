/*
 * Turns the host's surface, frame, touch and lifecycle calls into work for the director, the GL
 * caches and the application. The first surfaceCreated prepares GL before the application runs; a
 * later one rebuilds what the lost context took. A drawFrame that finds the director animating
 * runs its main loop between beginFrame and endFrame. Two flags carry state between calls:
 * viewCreated tells a first surface from a re-created one, and backgroundPosted marks a background
 * notification still waiting for its foreground partner.
 */
#include "platform/engine/SurfaceRenderer.h"

#include "platform/engine/Configuration.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLStateCache.h"
#include "platform/engine/MatrixStack.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ScissorStack.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/TextureCache.h"

#include <GLES2/gl2.h>

namespace engine {

SurfaceRenderer& SurfaceRenderer::shared()
{
    // Never destroyed: a process that exits with the application still running must not end it
    // from a static destructor, after the director and the caches it uses are gone.
    static SurfaceRenderer* instance = new SurfaceRenderer();
    return *instance;
}

void SurfaceRenderer::setDefaultGLState()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    GLStateCache::blendFunc(kBlendPremultiplied);
    glClearColor(0, 0, 0, 1);
}

void SurfaceRenderer::beginFrame()
{
    // Quads batched before the frame are drawn first, while the previous viewport and projection
    // are still in place.
    Renderer::shared().flush();
    Director* director = Director::sharedDirector();
    const Size& pixels = director->getWinSizeInPixels();
    const Size points = director->getWinSize();
    // The viewport is in pixels but the projection below is in points: in a window 960 pixels and
    // 480 points wide, x = 480 lands on the right edge at pixel 960.
    glViewport(0, 0, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
    MatrixStack& matrices = MatrixStack::shared();
    matrices.reset();
    matrices.load(MatrixStack::Mode::Projection, Mat4::orthographic(0, points.width, 0, points.height, -1024, 1024));
    glClear(GL_COLOR_BUFFER_BIT);
    GLStateCache::resetDrawCalls();
}

void SurfaceRenderer::endFrame()
{
    Renderer::shared().flush();
}

void SurfaceRenderer::startApplication()
{
    // Does nothing once an application exists, so both paths of surfaceCreated can call it. The
    // pointer is stored before run(), so getApplication() already answers while the application
    // starts. If the factory returns null, the next surface tries again.
    if (!application && applicationFactory) {
        application = applicationFactory();
        if (application) {
            application->run();
        }
    }
}

void SurfaceRenderer::forgetContext()
{
    GLStateCache::invalidate();
    Renderer::shared().contextLost();
    ScissorStack::shared().clear();
    Configuration::shared().gatherGPUInfo();
}

void SurfaceRenderer::restoreContext()
{
    // Cached GL state has to be forgotten before the reloads bind new objects, and programs and
    // textures have to be back before listeners hear that they can rebuild.
    forgetContext();
    ShaderCache::shared().reloadDefaultShaders();
    TextureCache::shared().reloadAllTextures();
    // Cleared so that the next drawFrame does not post the foreground notification a second time.
    backgroundPosted = false;
    NotificationCenter::sharedNotificationCenter()->postNotification(kEventComeToForeground);
    // Comes last because the reloads and the listeners may have changed GL state.
    setDefaultGLState();
}

void SurfaceRenderer::surfaceCreated(int width, int height)
{
    if (!viewCreated) {
        viewCreated = true;
        Director::sharedDirector()->setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
        // A new context, even when an earlier application ran in an earlier one.
        forgetContext();
        ShaderCache::shared().reloadDefaultShaders();
        setDefaultGLState();
        startApplication();
        return;
    }
    startApplication();
    restoreContext();
}

void SurfaceRenderer::drawFrame()
{
    if (backgroundPosted) {
        // Resumed with the context intact: no re-creation will pair the background.
        backgroundPosted = false;
        NotificationCenter::sharedNotificationCenter()->postNotification(kEventComeToForeground);
    }
    Director* director = Director::sharedDirector();
    // A stopped director draws nothing, and the window keeps its last picture.
    if (!director->isAnimating()) {
        return;
    }
    beginFrame();
    director->mainLoop();
    endFrame();
}

void SurfaceRenderer::touchBegan(int id, float x, float y)
{
    Director::sharedDirector()->handleTouch(TouchPhase::Began, id, Vec2(x, y));
}

void SurfaceRenderer::touchMoved(int id, float x, float y)
{
    Director::sharedDirector()->handleTouch(TouchPhase::Moved, id, Vec2(x, y));
}

void SurfaceRenderer::touchEnded(int id, float x, float y)
{
    Director::sharedDirector()->handleTouch(TouchPhase::Ended, id, Vec2(x, y));
}

void SurfaceRenderer::touchCancelled(int id, float x, float y)
{
    Director::sharedDirector()->handleTouch(TouchPhase::Cancelled, id, Vec2(x, y));
}

bool SurfaceRenderer::backKey()
{
    return Director::sharedDirector()->handleBackKey();
}

void SurfaceRenderer::pause()
{
    if (application) {
        application->applicationDidEnterBackground();
    }
    Renderer::shared().flush();
    backgroundPosted = true;
    NotificationCenter::sharedNotificationCenter()->postNotification(kEventComeToBackground);
}

void SurfaceRenderer::resume()
{
    if (application) {
        application->applicationWillEnterForeground();
    }
}

void SurfaceRenderer::shutdown()
{
    // The factory is kept: with viewCreated false, the next surface takes the first-time path and
    // builds a new application.
    application.reset();
    viewCreated = false;
    backgroundPosted = false;
}

} // namespace engine
