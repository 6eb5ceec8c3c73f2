/*
 * Scatters clusters of stamps along a stroke. A touch down seeds the look and draws a single
 * stamp; each move smooths the touch, measures the path and steps along it, placing a cluster at
 * every stop. Across one move the stamp size runs from startSize to endSize, with progress and
 * pathLength telling how far along it is. The look holds the seed, heading and move distance, so
 * the order of calls on it matters.
 */
#include "drawing/ScatterTool.h"

#include "drawing/IDrawingSurface.h"

#include <cmath>

namespace {

float lengthOf(const engine::Vec2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

std::unique_ptr<ScatterTool> ScatterTool::create(const std::string& filePath)
{
    auto tool = std::make_unique<ScatterTool>();
    if (!tool->init(filePath)) {
        return nullptr;
    }
    return tool;
}

std::unique_ptr<ScatterTool> ScatterTool::create(const DrawingToolConfiguration& configuration,
                                                 const std::string& filePath)
{
    return withLooks(create(filePath), configuration, 12);
}

float ScatterTool::calculateSmoothedLineLength(const std::vector<engine::Vec2>& points)
{
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += lengthOf(points[i] - points[i - 1]);
    }
    return length;
}

void ScatterTool::onTouchDown(float x, float y, IDrawingSurface* surface)
{
    if (eraserEnabled || surface == nullptr) {
        BasicTool::onTouchDown(x, y, surface);
        return;
    }
    // Seeding comes before anything else is asked of the look, and the distance is reset before
    // the size is read, so nothing carries over from the previous stroke's last move.
    currentLook->setRandomSeed(getStrokeSeed(x, y));
    currentLook->setMoveDistance(0.0f);
    const float size = currentLook->getBrushSizeScaled(surface->getToolSize());
    lastMovePoint = engine::Vec2(x, y);
    beginStroke(x, y);
    carry = progress = pathLength = 0.0f;
    const float rotation = currentLook->randomizeRotation ? 0.0f : currentLook->getRotation();
    PXTexture* texture = currentLook->getTexture();
    // The stroke state is already set by now, so later moves work even if the first stamp has no
    // texture.
    if (texture == nullptr) {
        return;
    }
    surface->begin();
    surface->drawTexture(texture, x - size / 2.0f, y - size / 2.0f, size, size, currentLook->tintColor, rotation);
    surface->end();
}

void ScatterTool::onTouchMove(float x, float y, IDrawingSurface* surface)
{
    if (eraserEnabled || surface == nullptr) {
        BasicTool::onTouchMove(x, y, surface);
        return;
    }
    const float toolSize = surface->getToolSize();
    const float size = currentLook->getBrushSizeScaled(toolSize);
    const float step = getStampSpacing(size);
    progress = 0.0f;
    bool stamped = false;
    surface->begin();
    // The curve is used only where stamps lie close together: size 40 with spacing 8 passes (40 >
    // 32), with spacing 10 it does not (40 > 40).
    if (smoothing && size > 4.0f * step) {
        std::vector<engine::Vec2> path = getSmoothedPointsCubic({x, y});
        const float moveDistance = lengthOf(smoothedPoint - lastMovePoint);
        // Segments join neighbouring points, so the first curve point needs one before it to be
        // reached.
        path.insert(path.begin(), previousPoint);
        pathLength = calculateSmoothedLineLength(path);
        // The look still holds the previous move's distance here. Reading the start size before
        // setMoveDistance and the end size after it makes the size change gradually from move to
        // move.
        startSize = currentLook->getBrushSizeScaled(toolSize);
        currentLook->setMoveDistance(moveDistance);
        endSize = currentLook->getBrushSizeScaled(toolSize);
        for (std::size_t i = 1; i < path.size(); ++i) {
            // The call stands left of the || so that every segment is drawn, even once one has
            // stamped.
            stamped = drawLineSegment(path[i - 1], path[i], size, surface) || stamped;
        }
    } else {
        smoothedPoint = expMovingAvg({x, y});
        const float moveDistance = lengthOf(smoothedPoint - lastMovePoint);
        pathLength = lengthOf(smoothedPoint - currentPoint);
        startSize = currentLook->getBrushSizeScaled(toolSize);
        currentLook->setMoveDistance(moveDistance);
        endSize = currentLook->getBrushSizeScaled(toolSize);
        stamped = drawLineSegment(currentPoint, smoothedPoint, size, surface);
    }
    surface->end();
    finishMove(stamped);
    progress = 0.0f;
    // The next move's distance is measured from this smoothed point, not from the raw touch.
    lastMovePoint = smoothedPoint;
}

bool ScatterTool::drawLineSegment(engine::Vec2& from, engine::Vec2& to, float size, IDrawingSurface* surface)
{
    const engine::Vec2 v = to - from;
    const float d = lengthOf(v);
    if (d > 0.0f) {
        // Set even when the segment is too short for a cluster: the next stroke's first stamp
        // turns with the last heading.
        currentLook->setHeadingVector(v.x / d, v.y / d);
    }
    return stepAlong(from, to, size, [&](const engine::Vec2& position, float advance) {
        // progress adds up over all segments of the move, so the size does not start over at each
        // one. At 25 of a path of 100, going from size 20 to 40, the stamp is 25 wide; centred at
        // x = 50 its corner is at 37.5.
        progress += advance;
        // A move without length (pathLength 0) has no way to go from one size to the other.
        const float s = pathLength > 0.0f ? progress / pathLength * (endSize - startSize) + startSize : endSize;
        scatterAtPoint(position.x - s / 2.0f, position.y - s / 2.0f, s, s, surface);
    });
}

void ScatterTool::scatterAtPoint(float x, float y, float width, float height, IDrawingSurface* surface)
{
    const int count = currentLook->getScatterCount();
    const float normalized = static_cast<float>(normalizedSize);
    for (int i = 0; i < count; ++i) {
        float jitterX = 0.0f;
        float jitterY = 0.0f;
        // Offset, rotation and texture are fetched anew for each stamp of the cluster. Reordering
        // these calls could change what a given seed draws. A missing texture skips only its own
        // stamp.
        currentLook->getOffset(width, normalized, jitterX, jitterY);
        const float rotation = currentLook->getRotation();
        PXTexture* texture = currentLook->getTexture();
        if (texture != nullptr) {
            surface->drawTexture(texture, x + jitterX, y + jitterY, width, height, currentLook->tintColor, rotation);
        }
    }
}
