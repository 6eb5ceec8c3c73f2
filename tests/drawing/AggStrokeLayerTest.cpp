/*
 * Feeds line points and circle centres to an off-screen stroke layer, rasterizes them and reads
 * single RGBA pixels back. Shapes gather in the layer until rasterize() inks them with a size, a
 * content scale, a colour and an opacity; the pixels and the dirty rows then build up over calls
 * until clear() or resetDirtyArea(). The tests cover opacity at crossings, scaling, dirty rows,
 * storage sizes, extreme coordinates and shapes too large for one pass. Sample points are picked
 * by hand from the stroke geometry, so changing a size or a coordinate means working them out
 * again.
 */
#include "drawing/AggStrokeLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>

namespace {

using Pixel = std::array<unsigned char, 4>;

Pixel pixelAt(const AggStrokeLayer& layer, int x, int y)
{
    // Rows are packed without padding, four bytes a pixel: (12, 32) in a layer 64 wide starts at
    // byte (32 * 64 + 12) * 4 = 8240. The cast widens y before the multiplication.
    const unsigned char* p = layer.getPixels() + (static_cast<std::size_t>(y) * layer.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void polyline(AggStrokeLayer& layer, std::initializer_list<AggStrokeLayer::Point> points)
{
    for (const auto& p : points) {
        layer.addLinePoint(p.x, p.y);
    }
}

} // namespace

TEST(AggStrokeLayerTest, TranslucentStrokeKeepsItsOpacityWhereItCrossesItself)
{
    AggStrokeLayer layer;
    ASSERT_TRUE(layer.init(64, 64, false));
    // A loop through (32, 32) twice: horizontal, then back down through the same point vertically.
    polyline(layer, {{4, 32}, {60, 32}, {60, 4}, {32, 4}, {32, 60}});
    ASSERT_TRUE(layer.rasterize(8.0f, 1.0f, 0x3366CC, 0.25f));
    // At x 12 only the horizontal leg passes, since the vertical one at x 32 is 8 wide and reaches
    // from 28 to 36. This pixel therefore shows what a single covering looks like.
    const Pixel single = pixelAt(layer, 12, 32);
    EXPECT_EQ(single[3], 63); // 0.25 * 255 truncated
    EXPECT_EQ(pixelAt(layer, 32, 32), single);
    // The next frame's segment over the same pixels does not darken them either.
    polyline(layer, {{32, 20}, {32, 44}});
    layer.rasterize(8.0f, 1.0f, 0x3366CC, 0.25f);
    EXPECT_EQ(pixelAt(layer, 32, 32), single);
    EXPECT_EQ(pixelAt(layer, 2, 2), (Pixel{0, 0, 0, 0}));
}

TEST(AggStrokeLayerTest, OpaqueStrokeInteriorIsTheInk)
{
    AggStrokeLayer layer;
    ASSERT_TRUE(layer.init(64, 64, false));
    polyline(layer, {{4, 32}, {60, 32}, {32, 4}, {32, 60}});
    layer.addCircleCentre(10, 10);
    ASSERT_TRUE(layer.rasterize(10.0f, 1.0f, 0x204080, 1.0f));
    // The samples lie on the horizontal leg alone, on its crossing with the vertical leg, and at
    // the centre of the separate dot. Opaque ink must give the exact colour bytes at all three,
    // red first.
    for (const auto& at : {std::array<int, 2>{20, 32}, {32, 32}, {10, 10}}) {
        EXPECT_EQ(pixelAt(layer, at[0], at[1]), (Pixel{0x20, 0x40, 0x80, 255})) << at[0] << "," << at[1];
    }
}

TEST(AggStrokeLayerTest, OnePointDrawsNoLineButACircleDrawsADot)
{
    AggStrokeLayer layer;
    ASSERT_TRUE(layer.init(32, 32, false));
    layer.addLinePoint(16, 16);
    // One point makes no segment, so nothing is drawn, yet the call still uses the point up. Were
    // it left in the layer, it would join the next line added.
    EXPECT_FALSE(layer.rasterize(6.0f, 1.0f, 0xFF0000, 1.0f));
    EXPECT_EQ(pixelAt(layer, 16, 16)[3], 0);
    EXPECT_FALSE(layer.hasLinePoints());

    layer.addCircleCentre(16, 16);
    EXPECT_TRUE(layer.rasterize(6.0f, 1.0f, 0xFF0000, 1.0f));
    EXPECT_EQ(pixelAt(layer, 16, 16), (Pixel{255, 0, 0, 255}));
}

TEST(AggStrokeLayerTest, ContentScaleScalesPointsAndWidth)
{
    AggStrokeLayer layer;
    ASSERT_TRUE(layer.init(64, 64, false));
    layer.addCircleCentre(16, 16);
    // The centre (16, 16) lands on pixel (32, 32) and the size 10 becomes a diameter of 20 pixels.
    // So x 40 is inside and x 44 outside, while the unscaled position (16, 16), some 22 pixels
    // from the centre, stays empty.
    layer.rasterize(10.0f, 2.0f, 0x00FF00, 1.0f);
    EXPECT_EQ(pixelAt(layer, 32, 32)[3], 255);
    EXPECT_EQ(pixelAt(layer, 32 + 8, 32)[3], 255); // radius 10 pixels
    EXPECT_EQ(pixelAt(layer, 32 + 12, 32)[3], 0);
    EXPECT_EQ(pixelAt(layer, 16, 16)[3], 0);
}

TEST(AggStrokeLayerTest, DirtyRowsCoverTheStrokeWidenedByOneRow)
{
    AggStrokeLayer layer;
    ASSERT_TRUE(layer.init(100, 100, false));
    int top = 0;
    int bottom = 0;
    // A layer that has not been drawn on reports no dirty rows.
    EXPECT_FALSE(layer.getDirtyRows(top, bottom));
    polyline(layer, {{10, 40}, {90, 50}});
    layer.rasterize(4.0f, 1.0f, 0, 1.0f);
    ASSERT_TRUE(layer.getDirtyRows(top, bottom));
    // The ink is black, so alpha is what tells a touched pixel from an empty one. The range is
    // half open: each inked row y must satisfy top <= y < bottom.
    for (int y = 0; y < 100; ++y) {
        bool touched = false;
        for (int x = 0; x < 100; ++x) {
            touched = touched || pixelAt(layer, x, y)[3] != 0;
        }
        if (touched) {
            EXPECT_GE(y, top) << y;
            EXPECT_LT(y, bottom) << y;
        }
    }
    // The line runs from y 40 to 50 and is 4 wide, so its ink spans about 38 to 52. One extra row
    // on each side gives 37 to 53, and the limits leave one more for rounding.
    EXPECT_GE(top, 36);
    EXPECT_LE(bottom, 54);
    layer.resetDirtyArea();
    EXPECT_FALSE(layer.getDirtyRows(top, bottom));

    // A stroke entirely off the layer changes no rows.
    polyline(layer, {{-500, -500}, {-400, -450}});
    layer.rasterize(4.0f, 1.0f, 0, 1.0f);
    EXPECT_FALSE(layer.getDirtyRows(top, bottom));
}

TEST(AggStrokeLayerTest, PowerOfTwoStorageRoundsEachDimensionUp)
{
    AggStrokeLayer layer;
    ASSERT_TRUE(layer.init(600, 500, true));
    // With the flag set, 600 rounds up to 1024 and 500 to 512; without it the storage is exactly
    // width times height.
    EXPECT_EQ(layer.getStoragePixels(), 1024u * 512u);
    ASSERT_TRUE(layer.init(600, 500, false));
    EXPECT_EQ(layer.getStoragePixels(), 600u * 500u);
    // A zero or negative dimension makes init() fail, and the pixels of the earlier successful
    // init() are gone afterwards, so callers must not draw on the layer after a failure.
    EXPECT_FALSE(layer.init(0, 10, false));
    EXPECT_FALSE(layer.init(10, -1, false));
    EXPECT_EQ(layer.getPixels(), nullptr);
}

TEST(AggStrokeLayerTest, ForeignGeometryFinishesWithoutOverflow)
{
    // Sizes and coordinates from a peer's track: each case must finish quickly and leave the
    // layer in a sane state; the sanitizer build checks for overflow on the way.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        float size;
        AggStrokeLayer::Point a;
        AggStrokeLayer::Point b;
    } cases[] = {
        {0.0f, {10, 10}, {50, 50}},
        {-1.0f, {10, 10}, {50, 50}},
        {2147483647.0f, {10, 10}, {50, 50}},
        {8.0f, {-1e9f, 5}, {1e9f, 60}},
        {8.0f, {3e38f, -3e38f}, {-3e38f, 3e38f}},
        {8.0f, {nan, 10}, {50, nan}},
        {nan, {10, 10}, {50, 50}},
        {8.0f, {inf, 10}, {20, 20}},
        {1e7f, {-1e8f, -1e8f}, {1e8f, 1e8f}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh layer on a thread of its own, so that the wait below can put a
        // time limit on it. Capturing c by reference works because the future does not outlive the
        // loop iteration.
        auto run = std::async(std::launch::async, [&c] {
            AggStrokeLayer layer;
            layer.init(64, 64, false);
            layer.addLinePoint(c.a.x, c.a.y);
            layer.addLinePoint(c.b.x, c.b.y);
            layer.addCircleCentre(c.a.x, c.a.y);
            layer.rasterize(c.size, 1.0f, 0x112233, 0.5f);
            int top = 0;
            int bottom = 0;
            // A case may leave no dirty rows at all, as with unusable coordinates, so the bounds
            // are checked only when some are reported. They must lie within the 64 rows however
            // far the points were outside.
            if (layer.getDirtyRows(top, bottom)) {
                EXPECT_GE(top, 0);
                EXPECT_LE(bottom, 64);
            }
        });
        ASSERT_EQ(run.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "size " << c.size;
        run.get();
    }
}

// AGG sums overlapping coverage in int cells: some 20,000 passes of a zig-zag or 17,000 stacked
// dots in one rasterisation overflow it (the sanitizer build stops there without the cap on the
// points of a pass). Cut into passes, the whole shape is still inked, with no gap at the cuts.
TEST(AggStrokeLayerTest, PilesOfOverlappingPassesAreDrawnInPassesWithoutOverflow)
{
    const struct {
        const char* name;
        int zigZagPoints;
        int dots;
    } cases[] = {
        {"zig-zag", 250000, 0},
        {"stacked dots", 0, 40000},
        {"both, one shape", 30000, 30000},
        {"just over one pass", static_cast<int>(AggStrokeLayer::kMaxPointsPerPass) + 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AggStrokeLayer layer;
        ASSERT_TRUE(layer.init(64, 64, false));
        for (int i = 0; i < c.zigZagPoints; ++i) {
            // The points swing between x 4 and 60 while y cycles through 30, 31 and 32. With a
            // width of 6, each segment covers row 31, which is why that row is the one sampled
            // below.
            layer.addLinePoint(i % 2 != 0 ? 60.0f : 4.0f, 30.0f + static_cast<float>(i % 3));
        }
        for (int i = 0; i < c.dots; ++i) {
            layer.addCircleCentre(32.0f, 10.0f);
        }
        ASSERT_TRUE(layer.rasterize(6.0f, 1.0f, 0x204080, 1.0f));
        const Pixel ink{0x20, 0x40, 0x80, 255};
        if (c.zigZagPoints > 0) {
            // Looking at the whole row, not one pixel, would show a gap wherever a cut between
            // passes had lost a segment.
            for (int x = 4; x <= 60; ++x) {
                ASSERT_EQ(pixelAt(layer, x, 31), ink) << "x " << x;
            }
        }
        if (c.dots > 0) {
            EXPECT_EQ(pixelAt(layer, 32, 10), ink);
        }
        // Both samples lie clear of the shape: the zig-zag ends near y 35 and the dots near y 13,
        // and the left end of the line reaches x 1 at the furthest.
        EXPECT_EQ(pixelAt(layer, 32, 50), (Pixel{0, 0, 0, 0}));
        EXPECT_EQ(pixelAt(layer, 0, 31), (Pixel{0, 0, 0, 0}));
    }
}

TEST(AggStrokeLayerTest, ClearEmptiesTheLayer)
{
    AggStrokeLayer layer;
    ASSERT_TRUE(layer.init(16, 16, false));
    layer.addCircleCentre(8, 8);
    layer.rasterize(10.0f, 1.0f, 0xFFFFFF, 1.0f);
    layer.clear();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(pixelAt(layer, x, y), (Pixel{0, 0, 0, 0}));
        }
    }
}
