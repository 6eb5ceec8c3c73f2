// The worst frame of a guesser's replay: a dense drawing that fills the 150 KB ink limit,
// replayed at its own pace into the drawing area on each device surface. A frame is the replay's
// work in one: the parser's step into the area's command sink, the tools and the scheduler's
// update of the surface (its batches drawn into its layers and canvas), timed to the end of the
// GL work (glFinish). Showing the area in the window costs the same in every frame and, on a
// software GL such as this machine's, more than all of that; it is measured apart, over a second
// of frames after the replay. Prints the worst frame and its share of a 16.7 ms frame per surface.
#include "HeadlessEngine.h"
#include "RealisticDrawing.h"
#include "RenderHost.h"
#include "TrackRender.h"
#include "drawing/GLDrawingSurface.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingAreaCommandSink.h"

#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/Director.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SurfaceRenderer.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;
const engine::Size kCanvas(768, 1024);

struct FrameTimes {
    double worstMs = 0.0;
    double p99Ms = 0.0;
    double meanMs = 0.0;
    long frames = 0;
    double showMs = 0.0;
    std::size_t inkBytes = 0;
    std::size_t trackBytes = 0;
};
std::map<std::string, FrameTimes> measured;

// A finger drawing without a break until the ink is used up.
std::vector<unsigned char> denseTrack(std::size_t& inkBytes)
{
    DrawingRecorder recorder;
    RealisticDrawing::record(recorder, RealisticDrawing::script(150 * 1024));
    inkBytes = static_cast<std::size_t>(recorder.getStream().getSize());
    return recorder.getDrawingForSubmit();
}

void BM_ReplayFrames(benchmark::State& state, TrackRender::Surface kind, const char* name)
{
    HeadlessEngine engine;
    if (!engine.start(static_cast<int>(kCanvas.width), static_cast<int>(kCanvas.height))) {
        state.SkipWithError(engine.getError().c_str());
        return;
    }
    RenderHost host("", "{}");
    FrameTimes times;
    const std::vector<unsigned char> track = denseTrack(times.inkBytes);
    std::string error;
    engine::RefPtr<GLDrawingSurface> surface = TrackRender::createSurface(kind, kCanvas, error);
    if (!surface) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::RefPtr<DrawingArea> area = DrawingArea::drawingAreaWithSurface(kCanvas, surface.get());
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(area.get());
    engine::Director* director = engine::Director::sharedDirector();
    director->runWithScene(scene.get());
    director->mainLoop(0.0f);
    times.trackBytes = track.size();
    const auto elapsedMs = [](std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        area->reset();
        DrawingAreaCommandSink sink(*area);
        DrawingParser parser;
        parser.setData(track);
        director->setRenderingEnabled(false);
        std::vector<double> all;
        while (parser.getIsPlaying() || area->getIsTearRunning()) {
            const auto start = std::chrono::steady_clock::now();
            if (!area->getIsTearRunning()) {
                parser.step(kFrame, sink, false);
            }
            director->mainLoop(kFrame);
            glFinish();
            const double ms = elapsedMs(start);
            all.push_back(ms);
        }
        times.frames = static_cast<long>(all.size());
        times.meanMs = std::accumulate(all.begin(), all.end(), 0.0) / static_cast<double>(all.size());
        std::sort(all.begin(), all.end());
        times.worstMs = all.back();
        times.p99Ms = all[all.size() * 99 / 100];

        director->setRenderingEnabled(true);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60; ++frame) {
            engine::SurfaceRenderer::beginFrame();
            director->mainLoop(kFrame);
            engine::SurfaceRenderer::endFrame();
            glFinish();
        }
        times.showMs = elapsedMs(start) / 60.0;
    }
    state.counters["worst_ms"] = times.worstMs;
    state.counters["p99_ms"] = times.p99Ms;
    state.counters["mean_ms"] = times.meanMs;
    state.counters["frames"] = static_cast<double>(times.frames);
    state.counters["show_ms"] = times.showMs;
    measured[name] = times;
    scene->removeAllChildrenWithCleanup(true);
}

BENCHMARK_CAPTURE(BM_ReplayFrames, cpu_surface, TrackRender::Surface::Cpu, "cpu")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayFrames, fetch_surface, TrackRender::Surface::Fetch, "fetch")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, times] : measured) {
        std::printf("worst frame replaying a dense track (%zu bytes of ink, %zu gzip) on the %s surface: %.2f ms, "
                    "%.0f %% of a 16.7 ms "
                    "frame (99th percentile %.2f ms, mean %.2f ms over %ld frames; showing the area in the window "
                    "%.2f ms a frame here)\n",
                    times.inkBytes, times.trackBytes, name.c_str(), times.worstMs, 100.0 * times.worstMs / kFrameBudgetMs, times.p99Ms,
                    times.meanMs, times.frames, times.showMs);
    }
    return 0;
}
