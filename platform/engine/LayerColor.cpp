/*
 * Draws a node's content box as one flat-coloured quad, straight through GL rather than through
 * the shared renderer's batch. The colour given at creation is split into the node's own colour
 * and opacity, so cascading from a parent applies to it, and the size is simply the content size.
 * On each draw the corners are moved to world space and the displayed colour is premultiplied
 * before both go to GL.
 */
#include "platform/engine/LayerColor.h"

#include "platform/engine/Director.h"
#include "platform/engine/GLProgram.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ShaderCache.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color)
{
    const Size size = Director::sharedDirector()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return autoreleaseInitialised(new LayerColor(),
                                  [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // `Layer::init` sets the content size to the window's, so the requested size has to be set
    // after it.
    if (!Layer::init()) {
        return false;
    }
    setColor(color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

void LayerColor::draw(const AffineTransform& toWorld)
{
    const Size& size = getContentSize();
    GLProgram* program = ShaderCache::shared().programForKey(kShaderPositionColor);
    // Leaving before the flush means an empty layer does not break up the renderer's batch.
    if (!program || size.width <= 0 || size.height <= 0) {
        return;
    }
    // Quads queued by nodes visited earlier must reach GL first, or they would be painted over
    // this layer instead of under it.
    Renderer::shared().flush();
    // The order is bottom left, bottom right, top left, top right: as a triangle strip, corners
    // 0-1-2 and 1-2-3 cover the box.
    const Vec2 corners[4] = {toWorld.apply(Vec2(0, 0)), toWorld.apply(Vec2(size.width, 0)),
                             toWorld.apply(Vec2(0, size.height)), toWorld.apply(Vec2(size.width, size.height))};
    GLfloat positions[8];
    for (int i = 0; i < 4; ++i) {
        positions[i * 2] = corners[i].x;
        positions[i * 2 + 1] = corners[i].y;
    }
    const Color3B& c = getDisplayedColor();
    const unsigned alpha = getDisplayedOpacity();
    // Premultiplies with truncation: red 200 at alpha 128 gives 200 * 128 / 255 = 100.
    const GLubyte color[4] = {GLubyte(c.r * alpha / 255), GLubyte(c.g * alpha / 255), GLubyte(c.b * alpha / 255),
                              GLubyte(alpha)};
    const GLubyte colors[16] = {color[0], color[1], color[2], color[3], color[0], color[1], color[2], color[3],
                                color[0], color[1], color[2], color[3], color[0], color[1], color[2], color[3]};
    program->use();
    program->setUniformsForBuiltins();
    GLStateCache::blendFunc(blend);
    GLStateCache::enableVertexAttribs(kVertexAttribFlagPosition | kVertexAttribFlagColor);
    // Both pointers refer to local arrays, which GL accepts only with no array buffer bound;
    // `glDrawArrays` reads them before this method returns.
    glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    GLStateCache::incrementDrawCalls();
}

} // namespace engine
