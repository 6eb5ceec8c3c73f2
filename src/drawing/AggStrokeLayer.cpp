/*
 * Collects the points of one frame's stroke and turns them into pixels of a CPU layer. Points pile
 * up through addLinePoint and addCircleCentre until rasterize feeds them, pass by pass, through
 * AGG's stroker into the shared rasteriser; render then blends the coverage into the layer and
 * widens the dirty bounds. The points are dropped after each rasterize, drawn or not, while pixels
 * and dirty bounds stay until clear and resetDirtyArea, which are independent of each other. init
 * must succeed before anything can be drawn.
 */
#include "drawing/AggStrokeLayer.h"

#include "drawing/PXMaxBlender.h"

#include <agg_conv_stroke.h>
#include <agg_conv_transform.h>
#include <agg_ellipse.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_p.h>
#include <agg_scanline_u.h>
#include <agg_trans_affine.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Beyond this a coordinate is garbage; bounding it keeps the stroker's squares finite.
constexpr float kMaxCoordinate = 1.0e12f;

// Gives the smallest power of two not below value: 300 gives 512, 256 stays 256, and 1 or less
// gives 1. init admits at most 32768, itself a power of two, so the shift cannot overflow here.
int nextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value) {
        power <<= 1;
    }
    return power;
}

bool addPoint(std::vector<AggStrokeLayer::Point>& points, float x, float y)
{
    // One NaN or infinity would spread through the stroker's arithmetic to its neighbours, so the
    // point is left out and the line joins the points on either side of it.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    points.push_back({std::clamp(x, -kMaxCoordinate, kMaxCoordinate), std::clamp(y, -kMaxCoordinate, kMaxCoordinate)});
    return true;
}

// The rasteriser's own add_path leaves the coordinates of AGG's end-of-polygon commands
// uninitialised (they are ignored); feeding the vertices here keeps them defined.
template <class Rasterizer, class VertexSource>
void addPath(Rasterizer& rasterizer, VertexSource& source)
{
    source.rewind(0);
    double x = 0.0;
    double y = 0.0;
    for (unsigned command = source.vertex(&x, &y); !agg::is_stop(command); command = source.vertex(&x, &y)) {
        rasterizer.add_vertex(x, y, command);
    }
}

} // namespace

AggStrokeLayer::AggStrokeLayer() = default;
AggStrokeLayer::~AggStrokeLayer() = default;

// The old layer is let go before the size is checked, so a failed call leaves no pixels and a size
// of 0 x 0, and rasterize then refuses to draw.
bool AggStrokeLayer::init(int width, int height, bool powerOfTwoStorage)
{
    aggLayer.reset();
    layerWidth = 0;
    layerHeight = 0;
    storagePixels = 0;
    renderingBuffer.attach(nullptr, 0, 0, 0);
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768) {
        return false;
    }
    // Only the storage is rounded up; rows stay packed at width * 4 bytes. A 300 x 200 layer
    // reserves 512 x 256 = 131072 pixels, and the spare ones lie after the last row.
    const std::size_t pixels = powerOfTwoStorage
                                   ? static_cast<std::size_t>(nextPowerOfTwo(width)) * nextPowerOfTwo(height)
                                   : static_cast<std::size_t>(width) * height;
    // With nothrow a failed allocation gives null instead of an exception, and the trailing
    // parentheses zero the bytes, so the layer starts transparent.
    aggLayer.reset(new (std::nothrow) unsigned char[pixels * 4]());
    if (!aggLayer) {
        return false;
    }
    layerWidth = width;
    layerHeight = height;
    storagePixels = pixels;
    renderingBuffer.attach(aggLayer.get(), width, height, width * 4);
    // A little beyond the layer, so that clipped edges are rasterised as they would be unclipped.
    rasterizer.clip_box(-1.0, -1.0, width + 1.0, height + 1.0);
    linePoints.clear();
    circleCentres.clear();
    // This must follow the new width and height, because the empty dirty bounds are made from
    // them.
    resetDirtyArea();
    return true;
}

void AggStrokeLayer::addLinePoint(float x, float y)
{
    addPoint(linePoints, x, y);
}

void AggStrokeLayer::addCircleCentre(float x, float y)
{
    addPoint(circleCentres, x, y);
}

bool AggStrokeLayer::rasterize(float size, float scale, unsigned color, float alpha)
{
    // A scale that is zero, negative or NaN fails the comparison and counts as 1.
    const double s = scale > 0.0f ? scale : 1.0;
    // No stroke needs to be wider than twice the layer's diagonal to cover all of it.
    const double diagonal = std::hypot(static_cast<double>(layerWidth), static_cast<double>(layerHeight));
    // For a 300 x 400 layer the diagonal is 500, so the width is capped at 1002 pixels. A NaN size
    // passes through std::min as NaN and then fails w > 0.0, so nothing is drawn.
    const double w = std::min(static_cast<double>(size) * s, 2.0 * diagonal + 2.0);
    const bool drawable = aggLayer && w > 0.0 && (linePoints.size() >= 2 || !circleCentres.empty());
    if (!drawable) {
        discardPoints();
        return false;
    }
    const float clampedAlpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
    // The cast truncates: 0.5 gives 127, and only an alpha of exactly 1 gives 255, the value that
    // selects source-over in renderAggLines.
    const auto a = static_cast<unsigned char>(clampedAlpha * 255.0f);
    const auto r = static_cast<unsigned char>((color >> 16) & 0xFF);
    const auto g = static_cast<unsigned char>((color >> 8) & 0xFF);
    const auto b = static_cast<unsigned char>(color & 0xFF);
    // The polyline and its dots are one shape: one pass while they fit in it, then the polyline
    // in pieces that each start at the point the one before ended at, the dots after it.
    const std::size_t lineEnd = linePoints.size() >= 2 ? linePoints.size() : 0;
    std::size_t line = 0;
    std::size_t circle = 0;
    // With 5000 line points and 10 circles, the first pass takes points 0 to 4095 and leaves line
    // at 4095. The second takes 4095 to 4999, which is 905 points, and has room for all 10
    // circles. The third finds nothing to add and ends the loop.
    for (;;) {
        std::size_t room = kMaxPointsPerPass;
        bool added = false;
        if (line + 1 < lineEnd) {
            const std::size_t last = std::min(line + room, lineEnd);
            addPolyline(line, last, s, w);
            room -= last - line;
            // Stepping back to the last point used makes the next piece start there; starting one
            // further would leave a gap in the stroke.
            line = last - 1;
            added = true;
        }
        // Circles wait until the polyline is finished. Without a polyline lineEnd is 0, so they
        // start in the first pass.
        if (line + 1 >= lineEnd && circle < circleCentres.size() && room > 0) {
            const std::size_t last = std::min(circle + room, circleCentres.size());
            addCircles(circle, last, s, w);
            circle = last;
            added = true;
        }
        if (!added) {
            break;
        }
        render(w, r, g, b, a);
    }
    discardPoints();
    return true;
}

void AggStrokeLayer::addPolyline(std::size_t first, std::size_t last, double scale, double width)
{
    agg::path_storage path;
    path.move_to(linePoints[first].x, linePoints[first].y);
    for (std::size_t i = first + 1; i < last; ++i) {
        path.line_to(linePoints[i].x, linePoints[i].y);
    }
    // The points are scaled before they are stroked because width is already in pixels; scaling
    // the finished outline would apply the scale to the width twice.
    agg::trans_affine scaling = agg::trans_affine_scaling(scale);
    agg::conv_transform<agg::path_storage> scaled(path, scaling);
    agg::conv_stroke<agg::conv_transform<agg::path_storage>> stroke(scaled);
    stroke.width(width);
    stroke.line_cap(agg::round_cap);
    stroke.line_join(agg::round_join);
    addPath(rasterizer, stroke);
}

void AggStrokeLayer::addCircles(std::size_t first, std::size_t last, double scale, double width)
{
    for (std::size_t i = first; i < last; ++i) {
        // The diameter equals the stroke width, so a dot matches the round caps of the line.
        agg::ellipse circle(circleCentres[i].x * scale, circleCentres[i].y * scale, width / 2.0, width / 2.0);
        addPath(rasterizer, circle);
    }
}

void AggStrokeLayer::render(double width, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    // Packed scanlines store a run of equal coverage once, which suits the solid inside of wide
    // strokes. Narrow ones are mostly edge, where coverage per pixel is the better fit.
    if (width > 4.0) {
        renderAggLines<agg::scanline_p8>(r, g, b, a);
    } else {
        renderAggLines<agg::scanline_u8>(r, g, b, a);
    }
}

void AggStrokeLayer::discardPoints()
{
    linePoints.clear();
    circleCentres.clear();
}

template <class Scanline>
void AggStrokeLayer::renderAggLines(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    agg::rgba8 colour(r, g, b, a);
    // The layer holds premultiplied colour and both blenders work on it, so the colour has to be
    // converted before the first scanline.
    colour.premultiply();
    calculateDirtyArea();
    Scanline scanline;
    if (a == 255) {
        typedef agg::pixfmt_alpha_blend_rgba<agg::blender_rgba_pre<agg::rgba8, agg::order_rgba>,
                                             agg::rendering_buffer>
            SourceOver;
        SourceOver pixels(renderingBuffer);
        agg::renderer_base<SourceOver> renderer(pixels);
        agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, colour);
    } else {
        PXPixfmtMaxRGBA pixels(renderingBuffer);
        agg::renderer_base<PXPixfmtMaxRGBA> renderer(pixels);
        agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, colour);
    }
    // Without this the cells of this pass would be counted again in the next one.
    rasterizer.reset();
}

void AggStrokeLayer::calculateDirtyArea()
{
    // A rasteriser that holds no cells reports a minimum above its maximum, and then the bounds
    // must stay as they are.
    if (rasterizer.min_x() > rasterizer.max_x() || rasterizer.min_y() > rasterizer.max_y()) {
        return;
    }
    dirtyMinX = std::min(dirtyMinX, std::max(rasterizer.min_x(), 0));
    dirtyMinY = std::min(dirtyMinY, std::max(rasterizer.min_y(), 0));
    dirtyMaxX = std::max(dirtyMaxX, std::min(rasterizer.max_x(), layerWidth));
    dirtyMaxY = std::max(dirtyMaxY, std::min(rasterizer.max_y(), layerHeight));
}

bool AggStrokeLayer::getDirtyRows(int& top, int& bottom) const
{
    // The maximum is the last row touched, so one is added for the exclusive end. Rows 10 to 20 of
    // a 100-row layer give top 9 and bottom 21; straight after a reset they are 99 and 1, so the
    // result is false.
    top = std::max(dirtyMinY - 1, 0);
    bottom = std::min(layerHeight, dirtyMaxY + 1);
    return bottom > top;
}

void AggStrokeLayer::resetDirtyArea()
{
    // The bounds start inverted, so the first min and max in calculateDirtyArea take over the
    // stroke's own extent.
    dirtyMinX = layerWidth;
    dirtyMinY = layerHeight;
    dirtyMaxX = 0;
    dirtyMaxY = 0;
}

void AggStrokeLayer::clear()
{
    if (aggLayer) {
        // Just the packed rows are zeroed, not the spare storage after them. The dirty bounds do
        // not change, so getDirtyRows does not report the cleared rows.
        std::memset(aggLayer.get(), 0, static_cast<std::size_t>(layerWidth) * layerHeight * 4);
    }
}
