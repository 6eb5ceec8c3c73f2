/*
 * Keeps clip rectangles already intersected with the one below, so the top entry alone is the clip
 * in force and a pop needs no recomputing. Push and pop flush the renderer before they change the
 * stack. They then set the GL scissor box from the new top, or turn the test off when nothing is
 * left.
 */
#include "platform/engine/ScissorStack.h"

#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Disjoint rectangles give a zero size, not a negative one: x spans 0 to 10 and 20 to 30 give minX
// 20, maxX 10 and width 0.
Rect intersection(const Rect& a, const Rect& b)
{
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

} // namespace

ScissorStack& ScissorStack::shared()
{
    static ScissorStack instance;
    return instance;
}

void ScissorStack::push(const Rect& points)
{
    // Quads still batched belong under the old clip, so they are drawn before it changes.
    Renderer::shared().flush();
    rects.push_back(rects.empty() ? points : intersection(rects.back(), points));
    apply();
}

void ScissorStack::pop()
{
    if (rects.empty()) {
        return;
    }
    Renderer::shared().flush();
    rects.pop_back();
    if (rects.empty()) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        apply();
    }
}

void ScissorStack::clear()
{
    rects.clear();
}

// Needs a non-empty stack, since it reads the top entry.
void ScissorStack::apply() const
{
    const float scale = Director::sharedDirector()->getContentScaleFactor();
    const Rect& r = rects.back();
    // Whole pixels that the rectangle covers at least half of, as the rasteriser decides.
    const auto x0 = static_cast<GLint>(std::lround(r.getMinX() * scale));
    // Edges are rounded, not sizes, so rectangles that touch in points also touch in pixels: at
    // scale 1.5, x from 1 to 3 becomes 2 to 5, width 3.
    const auto y0 = static_cast<GLint>(std::lround(r.getMinY() * scale));
    const auto x1 = static_cast<GLint>(std::lround(r.getMaxX() * scale));
    const auto y1 = static_cast<GLint>(std::lround(r.getMaxY() * scale));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

} // namespace engine
