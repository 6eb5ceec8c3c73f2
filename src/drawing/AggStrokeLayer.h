// drawing/AggStrokeLayer.h
#pragma once

// The CPU half of the surface without framebuffer fetch: solid lines and circles of one frame are
// collected here, rasterised with Anti-Grain Geometry into a premultiplied RGBA layer (R, G, B, A
// bytes, row 0 at the top) and the rows they touched are reported for upload. Opaque colours are
// composited source-over, translucent ones by the "max" rule, so a translucent stroke keeps its
// opacity where it overlaps itself.
//
// Stroke points come from another player's track: points that are not finite are dropped, the
// geometry is clipped to the layer in double precision before it reaches AGG's fixed-point cells,
// and the stroke width is bounded by the layer's size, so no input overflows or rasterises
// without end. AGG sums the coverage of overlapping edges in int cells, which a pile of some
// 16,000 overlapping passes (a zig-zag, stacked circles) overflows: one pass of the rasteriser
// takes at most kMaxPointsPerPass points, and more are drawn in several passes in order, the
// polyline's pieces sharing their end points, so the shape is the same and every device cuts it
// in the same places.

#include <agg_rasterizer_scanline_aa.h>
#include <agg_rendering_buffer.h>

#include <cstddef>
#include <memory>
#include <vector>

class AggStrokeLayer {
public:
    struct Point {
        float x;
        float y;
    };

    static constexpr std::size_t kMaxPointsPerPass = 4096;

    AggStrokeLayer();
    ~AggStrokeLayer();
    AggStrokeLayer(const AggStrokeLayer&) = delete;
    AggStrokeLayer& operator=(const AggStrokeLayer&) = delete;

    // Allocates a cleared layer of width x height pixels; with `powerOfTwoStorage` the storage is
    // rounded up to power-of-two dimensions (some drivers need it for their uploads). False, with
    // no layer, when the size is not positive or the memory cannot be had.
    bool init(int width, int height, bool powerOfTwoStorage);

    int getWidth() const { return layerWidth; }
    int getHeight() const { return layerHeight; }
    std::size_t getStoragePixels() const { return storagePixels; }
    // Row r starts at getPixels() + r * getWidth() * 4.
    const unsigned char* getPixels() const { return aggLayer.get(); }

    // Points in surface points; `rasterize` multiplies them by the content scale.
    void addLinePoint(float x, float y);
    bool hasLinePoints() const { return !linePoints.empty(); }
    void addCircleCentre(float x, float y);

    // Rasterises the collected polyline (when it has two points or more) stroked with round caps
    // and joins, and the collected circles, all `size` points wide, in 0xRRGGBB `color` at
    // `alpha`; then forgets the points. True when anything was handed to the rasteriser.
    bool rasterize(float size, float scale, unsigned color, float alpha);

    // Forgets the collected points without rasterising them.
    void discardPoints();

    // The rows touched since the last reset, from one row above the first: [top, bottom).
    // False when nothing was touched.
    bool getDirtyRows(int& top, int& bottom) const;
    void resetDirtyArea();

    // Clears the whole layer to transparent.
    void clear();

private:
    using Rasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

    // Hands points [first, last) of the polyline (stroked) or of the circles to the rasteriser.
    void addPolyline(std::size_t first, std::size_t last, double scale, double width);
    void addCircles(std::size_t first, std::size_t last, double scale, double width);
    void render(double width, unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    template <class Scanline>
    void renderAggLines(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    void calculateDirtyArea();

    agg::rendering_buffer renderingBuffer;
    Rasterizer rasterizer;
    std::unique_ptr<unsigned char[]> aggLayer;
    int layerWidth = 0;
    int layerHeight = 0;
    std::size_t storagePixels = 0;
    int dirtyMinX = 0;
    int dirtyMinY = 0;
    int dirtyMaxX = 0;
    int dirtyMaxY = 0;
    std::vector<Point> linePoints;
    std::vector<Point> circleCentres;
};
