/*
 * Snaps strokes to square cells and draws each cell as a filled rectangle. Touches are turned into
 * canvas pixels and then into cell indices; scale and offset are applied again when a cell is
 * placed on the surface. A touch down draws one cell, and each move draws the line of cells from
 * currentPoint to the newly smoothed point. While erasing, or without a surface, the base tool
 * handles the touch.
 */
#include "drawing/PixelTool.h"

#include "drawing/DrawingToolSize.h"
#include "drawing/IDrawingSurface.h"
#include "drawing/ToolGrid.h"
#include "platform/engine/Director.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using ToolGrid::cellIndex;

std::unique_ptr<PixelTool> PixelTool::create(const std::string& filePath, bool largeScreen)
{
    auto tool = std::make_unique<PixelTool>(largeScreen);
    if (!tool->init(filePath)) {
        return nullptr;
    }
    return tool;
}

std::unique_ptr<PixelTool> PixelTool::create(const std::string& filePath)
{
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    return create(filePath, window.width == 1024.0f || window.height == 1024.0f);
}

PixelTool::PixelTool(bool isLargeScreen) : largeScreen(isLargeScreen) {}

int PixelTool::getBrushSizesCount(std::string&)
{
    // Two sizes are held back, and getBrushSizeIndex shifts the rest by one on a large screen.
    // With 8 sizes, 6 are offered: indices 0 to 5, or 1 to 6 on a large screen.
    return DrawingToolSize::getNumberOfToolSizes() - 2;
}

int PixelTool::getBrushSizeIndex(int index, std::string&)
{
    return largeScreen ? index + 1 : index;
}

float PixelTool::getPixelWidth(IDrawingSurface* surface) const
{
    // Dividing by the scale gives canvas pixels; drawing multiplies by it again. The smallest size
    // on offer, the one at brush index 0, gets cells twice as wide: a tool size of 3 at scale 1
    // gives 6.
    float width = surface->getToolSize() / scaleX;
    const int smallest = DrawingToolSize::getNormalizedSize(largeScreen ? 1 : 0);
    if (normalizedSize == smallest) {
        width *= 2.0f;
    }
    return ToolGrid::usableSize(width, 1.0f);
}

float PixelTool::getPixelHeight(IDrawingSurface* surface) const
{
    // Square cells: the height follows the horizontal scale too.
    return getPixelWidth(surface);
}

engine::Vec2 PixelTool::getGridPoint(const engine::Vec2& p, IDrawingSurface* surface) const
{
    const float w = getPixelWidth(surface);
    const float h = getPixelHeight(surface);
    // The result is in canvas pixels, without the scale and offset that drawCell adds.
    return {static_cast<float>(cellIndex(p.x / w)) * w, static_cast<float>(cellIndex(p.y / h)) * h};
}

void PixelTool::onTouchDown(float x, float y, IDrawingSurface* surface)
{
    if (eraserEnabled || surface == nullptr) {
        BasicTool::onTouchDown(x, y, surface);
        return;
    }
    touching = true;
    const float w = getPixelWidth(surface);
    const float h = getPixelHeight(surface);
    const float cw = std::ceil(w);
    const float ch = std::ceil(h);
    const engine::Vec2 canvas = toCanvas(x, y);
    surface->begin();
    // The cell index divides by the rounded-up size, the position multiplies by the exact one.
    surface->drawRect(static_cast<float>(cellIndex(canvas.x / cw)) * scaleX * w + offsetX,
                      static_cast<float>(cellIndex(canvas.y / ch)) * scaleY * h + offsetY, w * scaleX, h * scaleY);
    surface->end();
    // Stroke points are kept in canvas pixels, so onTouchMove has to convert its touch before
    // smoothing. The first move draws its line from this point.
    currentPoint = smoothedPoint = canvas;
}

void PixelTool::onTouchMove(float x, float y, IDrawingSurface* surface)
{
    if (eraserEnabled || surface == nullptr) {
        BasicTool::onTouchMove(x, y, surface);
        return;
    }
    const engine::Vec2 s = expMovingAvg(toCanvas(x, y));
    surface->begin();
    drawGridLine(currentPoint, s, surface);
    surface->end();
    // The next line starts in the cell where this one ended, which leaves no gap between moves.
    currentPoint = s;
}

void PixelTool::drawGridLine(const engine::Vec2& from, const engine::Vec2& to, IDrawingSurface* surface)
{
    const float w = getPixelWidth(surface);
    const float h = getPixelHeight(surface);
    const float cw = std::ceil(w);
    const float ch = std::ceil(h);
    int x = cellIndex(from.x / cw);
    int y = cellIndex(from.y / ch);
    const int x1 = cellIndex(to.x / cw);
    const int y1 = cellIndex(to.y / ch);
    const int dx = std::abs(x1 - x);
    // dy is kept negative so that one error term, starting at dx + dy, serves all directions of
    // the line.
    const int dy = -std::abs(y1 - y);
    const int stepX = x < x1 ? 1 : -1;
    const int stepY = y < y1 ? 1 : -1;
    // Every step of the walk moves one cell on the major axis. Only the steps whose cell there
    // can touch the surface are walked (a far move in a peer's track would otherwise walk up to
    // 2^19 cells); the walk is entered at the first of them in the state the whole walk would
    // have there, so the same cells are drawn.
    const bool yMajor = dx < -dy;
    const std::int64_t major = yMajor ? -dy : dx;
    const std::int64_t minor = yMajor ? dx : -dy;
    const float cellSide = yMajor ? h * scaleY : w * scaleX;
    const float offset = yMajor ? offsetY : offsetX;
    const float side = yMajor ? surface->getHeight() : surface->getWidth();
    // These limits stand when the cell side is zero, negative or not finite, since no visible
    // range can be worked out by dividing by it.
    std::int64_t lowCell = -ToolGrid::kMaxCellIndex;
    std::int64_t highCell = ToolGrid::kMaxCellIndex;
    if (std::isfinite(cellSide) && cellSide > 0.0f) {
        // Cells of side 10 with offset -100 on a surface 200 long meet it from about cell 10 to
        // 30, so 8 to 32 are walked. The two extra cells on each side absorb rounding; drawCell
        // rejects those that fall outside.
        lowCell = cellIndex(-offset / cellSide) - 2;
        highCell = cellIndex((side - offset) / cellSide) + 2;
    }
    const ToolGrid::StepRange steps =
        ToolGrid::stepsWithin(yMajor ? y : x, yMajor ? stepY : stepX, 0, major, lowCell, highCell);
    if (steps.first > steps.last) {
        return;
    }
    // After n steps the minor axis has moved once for each j >= 0 with major * (2j + 1) < 2 * minor * n.
    const std::int64_t ahead = 2 * minor * steps.first - major;
    // This is ahead / (2 * major) rounded up. With major 5, minor 2 and entry at step 3, ahead is
    // 12 - 5 = 7 and the minor axis has moved once. When start and end share a cell, major and
    // ahead are both 0 and the division is not reached. The products need 64 bits, as two axes of
    // 2^19 cells bring them to about 2^39.
    const std::int64_t minorSteps = ahead > 0 ? (ahead + 2 * major - 1) / (2 * major) : 0;
    const std::int64_t stepsX = yMajor ? minorSteps : steps.first;
    const std::int64_t stepsY = yMajor ? steps.first : minorSteps;
    x += static_cast<int>(stepsX) * stepX;
    y += static_cast<int>(stepsY) * stepY;
    // Each y step adds dx to the error and each x step adds dy. In the example (dx 5, dy -2, three
    // x steps, one y step) it is 5 - 2 + 5 - 6 = 2, just what three passes of the loop below
    // leave.
    int err = static_cast<int>(dx + dy + stepsY * dx + stepsX * dy);
    for (std::int64_t n = steps.first; n <= steps.last; ++n) {
        drawCell(x, y, w, h, surface);
        if (x == x1 && y == y1) {
            break;
        }
        // Both tests need the error from before this step, so it is doubled once, ahead of the
        // changes to err.
        const int e2 = 2 * err;
        if (e2 > dy) {
            err += dy;
            x += stepX;
        }
        if (e2 < dx) {
            err += dx;
            y += stepY;
        }
    }
}

void PixelTool::drawCell(int x, int y, float w, float h, IDrawingSurface* surface)
{
    const float left = static_cast<float>(x) * w * scaleX + offsetX;
    const float top = static_cast<float>(y) * h * scaleY + offsetY;
    const float width = w * scaleX;
    const float height = h * scaleY;
    // The walk is limited on the major axis only, so cells may still lie off the surface on the
    // minor one. A cell that just touches an edge is drawn.
    if (left + width < 0.0f || top + height < 0.0f || left > surface->getWidth() || top > surface->getHeight()) {
        return;
    }
    surface->drawRect(left, top, width, height);
}
