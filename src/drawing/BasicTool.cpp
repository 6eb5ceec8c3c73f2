/*
 * Turns a finger's touches into drawing calls on a surface and keeps the settings those strokes
 * use. onTouchDown seeds the smoothing state through beginStroke and draws the dot; each
 * onTouchMove averages the new touch, extends the curve and sends the finished stretch as line
 * segments; onTouchUp discards the stroke state. The sample and control point lists must stay in
 * step with each other, which holds as long as a move follows a touch-down. Colour, eraser and
 * affine values outlive the stroke.
 */
#include "drawing/BasicTool.h"

#include "drawing/DrawingToolSize.h"
#include "drawing/IDrawingSurface.h"

#include <agg_curves.h>

#include <cmath>

namespace {

float lengthOf(const engine::Vec2& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

BasicTool::BasicTool() : normalizedSize(DrawingToolSize::DEFAULT_SIZE) {}

BasicTool::~BasicTool() = default;

bool BasicTool::init(const std::string& path)
{
    setFilePath(path);
    return true;
}

void BasicTool::reset()
{
    samples.clear();
    controlPoints.clear();
    touching = false;
}

void BasicTool::onTouchUp()
{
    reset();
}

void BasicTool::setColor(unsigned newColor, IDrawingSurface* surface)
{
    // The colour is stored first because switching the eraser off hands this very field to the
    // surface. Choosing a colour therefore also ends erasing.
    color = newColor;
    if (eraserEnabled) {
        setEraserEnabled(false, surface);
    } else if (surface != nullptr) {
        surface->setToolColor(color);
    }
}

void BasicTool::setEraserEnabled(bool enabled, IDrawingSurface* surface)
{
    eraserEnabled = enabled;
    if (surface != nullptr) {
        // Erasing is painting in the surface's clear colour. The tool's own colour is kept in its
        // field, so switching the eraser off brings it back.
        surface->setToolColor(enabled ? surface->getClearColor() : color);
    }
}

void BasicTool::setOffset(float x, float y)
{
    offsetX = x;
    offsetY = y;
}

void BasicTool::setAffineValues(float newOffsetX, float newOffsetY, float newScaleX, float newScaleY)
{
    offsetX = newOffsetX;
    offsetY = newOffsetY;
    scaleX = newScaleX;
    scaleY = newScaleY;
    aspect = newScaleY / newScaleX;
}

int BasicTool::getBrushSizesCount(std::string&)
{
    return DrawingToolSize::getNumberOfToolSizes();
}

engine::Vec2 BasicTool::expMovingAvg(const engine::Vec2& point)
{
    smoothedPoint = expMovingAvg(smoothedPoint, point, kSmoothingFactor);
    return smoothedPoint;
}

engine::Vec2 BasicTool::expMovingAvg(const engine::Vec2& a, const engine::Vec2& b, float t)
{
    // A touch at 100 after a start at 0 moves the average to 34.5, and a second touch at 100 moves
    // it to about 57.1.
    const float keep = 1.0f - t;
    return {t * b.x + keep * a.x, t * b.y + keep * a.y};
}

// After touch-down there is one sample and no control point. The first move makes that two samples
// and one control point and returns nothing. Each later move adds a sample and two control points,
// draws the curve between the two older samples, and drops back to two and one.
std::vector<engine::Vec2> BasicTool::getSmoothedPointsCubic(const engine::Vec2& point)
{
    const engine::Vec2 s = expMovingAvg(point);
    const engine::Vec2 a = samples.empty() ? s : samples[0];
    if (samples.size() < 2) {
        controlPoints.push_back(a + (s - a) * 0.25f);
    } else {
        const engine::Vec2 b = samples[1];
        engine::Vec2 tangent = s - a;
        const float length = lengthOf(tangent);
        // When the new sample coincides with the one before last there is no direction to
        // normalise; the tangent stays zero and both control points fall on b.
        if (length != 0.0f) {
            tangent = engine::Vec2(tangent.x / length, tangent.y / length);
        }
        tangent = tangent * 0.25f;
        // The control points lie on either side of b along one tangent, so neighbouring curves
        // meet without a corner. For a = (0, 0), b = (4, 0) and s = (8, 0) they are (3, 0) and (5,
        // 0).
        controlPoints.push_back(b - tangent * lengthOf(b - a));
        controlPoints.push_back(b + tangent * lengthOf(s - b));
    }
    samples.push_back(s);

    std::vector<engine::Vec2> points;
    if (samples.size() > 2) {
        agg::curve4_div curve;
        curve.approximation_scale(approximationScale);
        curve.angle_tolerance(angleTolerance);
        curve.cusp_limit(cuspLimit);
        curve.init(samples[0].x, samples[0].y, controlPoints[0].x, controlPoints[0].y, controlPoints[1].x,
                   controlPoints[1].y, samples[1].x, samples[1].y);
        curve.rewind(0);
        double x = 0.0;
        double y = 0.0;
        bool first = true;
        while (!agg::is_stop(curve.vertex(&x, &y))) {
            if (!first) {
                // The first vertex is where the pen already stands, so it is left out to avoid a
                // segment of no length.
                points.emplace_back(static_cast<float>(x), static_cast<float>(y));
            }
            first = false;
        }
        samples.erase(samples.begin());
        // The remaining control point is the one beyond the shared sample, which opens the next
        // curve.
        controlPoints.erase(controlPoints.begin(), controlPoints.begin() + 2);
    }
    return points;
}

void BasicTool::beginStroke(float x, float y)
{
    touching = true;
    previousPoint = currentPoint = smoothedPoint = engine::Vec2(x, y);
    samples.assign(1, engine::Vec2(x, y));
    controlPoints.clear();
}

engine::Vec2 BasicTool::toCanvas(float x, float y) const
{
    // With an offset of 10 and a scale of 2, surface x = 30 gives canvas x = 10. Both scales must
    // be nonzero.
    return {(x - offsetX) / scaleX, (y - offsetY) / scaleY};
}

void BasicTool::onTouchDown(float x, float y, IDrawingSurface* surface)
{
    if (surface == nullptr) {
        return;
    }
    beginStroke(x, y);
    surface->begin();
    surface->drawCircle(x, y);
    // The pen is placed at the touch so that the first lineTo of a later move starts from the dot.
    surface->moveTo(x, y);
    surface->end();
}

void BasicTool::onTouchMove(float x, float y, IDrawingSurface* surface)
{
    if (surface == nullptr) {
        return;
    }
    surface->begin();
    if (smoothing) {
        for (const engine::Vec2& p : getSmoothedPointsCubic({x, y})) {
            surface->lineTo(p.x, p.y);
        }
    } else {
        smoothedPoint = expMovingAvg(currentPoint, {x, y}, kSmoothingFactor);
        surface->lineTo(smoothedPoint.x, smoothedPoint.y);
    }
    surface->end();
    // The old value is saved before it is overwritten. currentPoint takes the averaged point, not
    // the raw touch, and that is what getLastPoint returns.
    previousPoint = currentPoint;
    currentPoint = smoothedPoint;
}
