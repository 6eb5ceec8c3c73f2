/*
 * Snaps strokes to a grid and stamps a peg image into the cells they pass, blanking each cell in
 * the clear colour first. `onTouchDown` places one peg; `onTouchMove` smooths the touch and lets
 * `drawGridLine` walk the cells from `currentPoint`, once to erase and once to draw, with
 * `drawPeg` placing each one. Unless `noRowOffset` is set, odd rows are shifted sideways. Both
 * starting and ending the tool clear the whole surface.
 */
#include "drawing/LiteBriteTool.h"

#include "drawing/IDrawingSurface.h"
#include "drawing/ToolGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using ToolGrid::cellIndex;

namespace {

constexpr unsigned kBoardColor = 0x000000;
constexpr unsigned kPaperColor = 0xFFFFFF;

} // namespace

std::unique_ptr<LiteBriteTool> LiteBriteTool::create(const std::string& filePath, bool noRowOffset)
{
    auto tool = std::make_unique<LiteBriteTool>(noRowOffset);
    if (!tool->init(filePath)) {
        return nullptr;
    }
    return tool;
}

LiteBriteTool::LiteBriteTool(bool withoutRowOffset) : noRowOffset(withoutRowOffset) {}

bool LiteBriteTool::init(const std::string& path)
{
    // `path` is joined to the file name as it stands, so it has to end with a separator.
    return BasicTool::init(path) && pegTexture.init((path + "ink_litebrite.png").c_str());
}

void LiteBriteTool::start(IDrawingSurface* surface)
{
    if (surface != nullptr) {
        surface->clear(kBoardColor);
    }
}

void LiteBriteTool::end(IDrawingSurface* surface)
{
    if (surface != nullptr) {
        surface->clear(kPaperColor);
    }
}

float LiteBriteTool::getPixelRadius(IDrawingSurface* surface) const
{
    // The tool size counts as a radius here, so a grid cell is twice as wide.
    return ToolGrid::usableSize(surface->getToolSize(), 0.5f);
}

engine::Vec2 LiteBriteTool::getGridPoint(const engine::Vec2& p, IDrawingSurface* surface) const
{
    // With radius 5 a cell is 10 wide: the point (23, 12) falls into cell (2, 1), whose centre is
    // (25, 15).
    const float r = getPixelRadius(surface);
    const float d = 2.0f * r;
    return {static_cast<float>(cellIndex(p.x / d)) * d + r, static_cast<float>(cellIndex(p.y / d)) * d + r};
}

float LiteBriteTool::getRowXOffset(const engine::Vec2& cell, const engine::Vec2& touch, IDrawingSurface* surface) const
{
    // With radius 5 and a cell centre at y = 15, the row is 15 / 10 = 1, which is odd, so the peg
    // moves by 5: to the left if the touch lies left of the centre, otherwise to the right.
    const int c = cellIndex(getPixelRadius(surface));
    int row;
    // Keeps the division below from dividing by zero; the offset is 0 in this case whatever the
    // row.
    if (c == 0) {
        row = cell.y < 0.0f ? 1 : -1;
    } else {
        row = cellIndex(cell.y) / (2 * c);
    }
    float offset = (row % 2 != 0) ? static_cast<float>(c) : 0.0f;
    if (touch.x < cell.x) {
        offset = -offset;
    }
    return offset;
}

void LiteBriteTool::onTouchDown(float x, float y, IDrawingSurface* surface)
{
    if (surface == nullptr) {
        return;
    }
    touching = true;
    const float r = getPixelRadius(surface);
    engine::Vec2 g = getGridPoint({x, y}, surface);
    if (!noRowOffset) {
        g.x += getRowXOffset(g, {x, y}, surface);
    }
    // The tool colour is state of the surface, so it is kept while the clear colour blanks the
    // cell and then set back to tint the peg.
    const unsigned saved = surface->getToolColor();
    surface->begin();
    surface->setToolColor(surface->getClearColor());
    surface->drawRect(g.x - r, g.y - r, 2.0f * r, 2.0f * r);
    surface->end();
    surface->flush();
    surface->begin();
    surface->setToolColor(saved);
    surface->drawTexture(&pegTexture, g.x - r, g.y - r, 2.0f * r, 2.0f * r, true, 0.0f);
    surface->end();
    // The next move draws its line from here, not from where the last stroke ended.
    currentPoint = smoothedPoint = engine::Vec2(x, y);
}

void LiteBriteTool::onTouchMove(float x, float y, IDrawingSurface* surface)
{
    if (surface == nullptr) {
        return;
    }
    const engine::Vec2 s = expMovingAvg({x, y});
    surface->begin();
    // Both passes get the same two points and so walk the same cells. Erasing them all before the
    // flush means that no blank rectangle of this move can cut into a peg it has just drawn.
    drawGridLine(currentPoint, s, true, surface);
    surface->end();
    surface->flush();
    surface->begin();
    drawGridLine(currentPoint, s, false, surface);
    surface->end();
    currentPoint = s;
}

void LiteBriteTool::drawGridLine(const engine::Vec2& from, const engine::Vec2& to, bool erase,
                                 IDrawingSurface* surface)
{
    const unsigned saved = surface->getToolColor();
    if (erase) {
        surface->setToolColor(surface->getClearColor());
    }
    const float r = getPixelRadius(surface);
    const float d = 2.0f * r;
    const engine::Vec2 a = getGridPoint(from, surface);
    const engine::Vec2 b = getGridPoint(to, surface);
    int cx = cellIndex(a.x / d);
    int cy = cellIndex(a.y / d);
    const int gx = cellIndex(b.x / d) - cx;
    const int gy = cellIndex(b.y / d) - cy;
    // An integer line walk: one cell per step along the longer axis, and a step along the shorter
    // one whenever the accumulated error reaches `major`.
    const bool yMajor = std::abs(gx) < std::abs(gy);
    const int major = std::abs(yMajor ? gy : gx);
    const int minor = std::abs(yMajor ? gx : gy);
    const int majorStep = (yMajor ? gy : gx) < 0 ? -1 : 1;
    const int minorStep = (yMajor ? gx : gy) < 0 ? -1 : 1;
    // The references let one loop serve both directions, since writing to them changes `cx` or
    // `cy`.
    int& majorCell = yMajor ? cy : cx;
    int& minorCell = yMajor ? cx : cy;
    // Moves that go less than one point to the right, vertical ones included, shift odd rows to
    // the left.
    const bool towardsRight = to.x - from.x >= 1.0f;
    // Only the steps whose cell on the major axis can touch the surface are walked (a far move
    // in a peer's track would otherwise walk up to 2^18 cells); the walk is entered at the first
    // of them in the state the whole walk would have there, so the same pegs are drawn.
    const float side = yMajor ? surface->getHeight() : surface->getWidth();
    // The margin of two cells keeps pegs that start outside the surface but reach into it, such as
    // those of a shifted row.
    const std::int64_t lowCell = -2;
    const std::int64_t highCell = static_cast<std::int64_t>(cellIndex(side / d)) + 2;
    const std::int64_t startCell = majorCell;
    const ToolGrid::StepRange steps = ToolGrid::stepsWithin(startCell, majorStep, 1, major, lowCell, highCell);
    std::int64_t first = steps.first;
    const std::int64_t last = steps.last;
    if (first > last) {
        first = last + 1;
    }
    // After k steps the error has taken major / 2 + k * minor, one minor step per `major` of it.
    const std::int64_t taken = major / 2 + (first - 1) * std::int64_t(minor);
    int error = major == 0 ? 0 : static_cast<int>(taken % major);
    majorCell = static_cast<int>(startCell + (first - 1) * majorStep);
    minorCell += major == 0 ? 0 : static_cast<int>(taken / major) * minorStep;
    for (std::int64_t i = first; i <= last; ++i) {
        error += minor;
        if (error >= major) {
            minorCell += minorStep;
            error -= major;
        }
        // Moving before drawing leaves out the start cell, which belongs to the touch-down or the
        // previous segment.
        majorCell += majorStep;
        drawPeg({static_cast<float>(cx) * d + r, static_cast<float>(cy) * d + r}, towardsRight, erase, surface);
    }
    if (erase) {
        surface->setToolColor(saved);
    }
}

void LiteBriteTool::drawPeg(engine::Vec2 centre, bool towardsRight, bool erase, IDrawingSurface* surface)
{
    const float r = getPixelRadius(surface);
    const float d = 2.0f * r;
    // Pegs of a small size on a narrow drawing lie closer than one whole pixel; the row parity
    // then counts in whole pixels instead of dividing by zero.
    const int pitch = std::max(cellIndex(d), 1);
    // With radius 5, a centre at y = 15 gives 15 / 10 = 1, an odd row, and the peg moves by 5. The
    // erase pass takes the same shift, so its rectangle lies exactly under the peg.
    if (!noRowOffset && (cellIndex(centre.y) / pitch) % 2 != 0) {
        centre.x += towardsRight ? r : -r;
    }
    const float left = centre.x - r;
    const float top = centre.y - r;
    // A far jump in a peer's track walks its cells but draws only those on the surface.
    if (left + d < 0.0f || top + d < 0.0f || left > surface->getWidth() || top > surface->getHeight()) {
        return;
    }
    if (erase) {
        surface->drawRect(left, top, d, d);
    } else {
        // The surface may defer the drawing and keep this pointer, so the texture is a member that
        // lives as long as the tool.
        surface->drawTexture(&pegTexture, left, top, d, d, true, 0.0f);
    }
}
