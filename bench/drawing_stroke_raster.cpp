// The CPU stroke layer's cost for one frame's solid stroke (a polyline of 4, 50 or 400 points,
// 3, 40 or 225 pixels wide) on a 1080 x 1600 layer, beside AGG's own source-over rasterisation of
// the same path with stock parts. Ours adds double-precision clipping, the content-scale transform
// and, for translucent ink, the "max" blender. Prints each ratio (target at most 1.3) and the
// share of a 16.7 ms frame.
#include "RatioReporter.h"

#include "drawing/AggStrokeLayer.h"

#include <agg_conv_stroke.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_p.h>
#include <agg_scanline_u.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <iostream>
#include <vector>

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1600;
constexpr double kFrameMs = 1000.0 / 60.0;

// A stroke that wanders across the middle of the layer, as a finger does within one frame
// (a fast frame covers about 300 pixels).
std::vector<AggStrokeLayer::Point> strokePoints(int count)
{
    std::vector<AggStrokeLayer::Point> points;
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        points.push_back({300.0f + 400.0f * t, 800.0f + 120.0f * std::sin(t * 9.0f)});
    }
    return points;
}

// Clearing what a frame touched is part of neither measurement, so it happens outside the clock.
void clearRows(unsigned char* pixels, int top, int bottom)
{
    std::memset(pixels + static_cast<std::size_t>(top) * kWidth * 4, 0,
                static_cast<std::size_t>(bottom - top) * kWidth * 4);
}

void BM_StrokeLayer(benchmark::State& state)
{
    const float width = static_cast<float>(state.range(0));
    const auto points = strokePoints(static_cast<int>(state.range(1)));
    const float alpha = state.range(2) != 0 ? 0.25f : 1.0f;
    AggStrokeLayer layer;
    layer.init(kWidth, kHeight, false);
    for (auto _ : state) {
        for (const auto& p : points) {
            layer.addLinePoint(p.x, p.y);
        }
        layer.rasterize(width, 1.0f, 0x3366CC, alpha);
        state.PauseTiming();
        int top = 0;
        int bottom = 0;
        if (layer.getDirtyRows(top, bottom)) {
            clearRows(const_cast<unsigned char*>(layer.getPixels()), top, bottom);
        }
        layer.resetDirtyArea();
        state.ResumeTiming();
    }
}

template <class Scanline, class Renderer>
void rasterizeRaw(agg::rasterizer_scanline_aa<>& rasterizer, Renderer& renderer, const agg::rgba8& colour)
{
    Scanline scanline;
    agg::render_scanlines_aa_solid(rasterizer, scanline, renderer, colour);
}

void BM_RawAggSourceOver(benchmark::State& state)
{
    const double width = static_cast<double>(state.range(0));
    const auto points = strokePoints(static_cast<int>(state.range(1)));
    const unsigned char alpha = state.range(2) != 0 ? 63 : 255;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    agg::rendering_buffer buffer(pixels.data(), kWidth, kHeight, kWidth * 4);
    agg::pixfmt_rgba32_pre format(buffer);
    agg::renderer_base<agg::pixfmt_rgba32_pre> renderer(format);
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::rgba8 colour(0x33, 0x66, 0xCC, alpha);
    colour.premultiply();
    for (auto _ : state) {
        agg::path_storage path;
        path.move_to(points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i) {
            path.line_to(points[i].x, points[i].y);
        }
        agg::conv_stroke<agg::path_storage> stroke(path);
        stroke.width(width);
        stroke.line_cap(agg::round_cap);
        stroke.line_join(agg::round_join);
        rasterizer.add_path(stroke);
        const int top = std::max(rasterizer.min_y() - 1, 0);
        const int bottom = std::min(rasterizer.max_y() + 1, kHeight);
        if (width > 4.0) {
            rasterizeRaw<agg::scanline_p8>(rasterizer, renderer, colour);
        } else {
            rasterizeRaw<agg::scanline_u8>(rasterizer, renderer, colour);
        }
        rasterizer.reset();
        state.PauseTiming();
        clearRows(pixels.data(), top, bottom);
        state.ResumeTiming();
    }
}

void strokeArguments(benchmark::internal::Benchmark* b)
{
    for (int translucent : {1, 0}) {
        for (int width : {3, 40, 225}) {
            for (int points : {4, 50, 400}) {
                b->Args({width, points, translucent});
            }
        }
    }
    b->ArgNames({"width", "points", "translucent"})->Unit(benchmark::kMicrosecond);
    b->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_StrokeLayer)->Apply(strokeArguments);
BENCHMARK(BM_RawAggSourceOver)->Apply(strokeArguments);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [args, time] : reporter.cases("BM_StrokeLayer")) {
        if (const auto ratio = reporter.ratio("BM_StrokeLayer", "BM_RawAggSourceOver", args)) {
            std::cout << "stroke layer " << args << ": " << *ratio << " x raw AGG source-over (target at most 1.3), "
                      << time / 1000.0 / kFrameMs * 100.0 << " % of a 16.7 ms frame\n";
        }
    }
    benchmark::Shutdown();
    return 0;
}
