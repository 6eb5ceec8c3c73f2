// The worst frame of a guesser's replay: a dense drawing that fills the 150 KB ink limit,
// replayed at its own pace into the drawing area on each device surface. A frame is the replay's
// work in one: the parser's step into the area's command sink, the tools and the scheduler's
// update of the surface (its batches drawn into its layers and canvas), timed to the end of the
// GL work (glFinish). Showing the area in the window costs the same in every frame and, on a
// software GL such as this machine's, more than all of that; it is measured apart, over a second
// of frames after the replay. Prints the worst frame and its share of a 16.7 ms frame per surface.
#include "FrameTimes.h"
#include "RealisticDrawing.h"
#include "ReplayStage.h"
#include "records/DrawingParser.h"
#include "screens/DrawingAreaCommandSink.h"

#include "platform/engine/SurfaceRenderer.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const engine::Size kCanvas(768, 1024);

struct Measured {
    FrameTimes replay;
    double showMs = 0.0;
    std::size_t inkBytes = 0;
    std::size_t trackBytes = 0;
};
std::map<std::string, Measured> measured;

void BM_ReplayFrames(benchmark::State& state, TrackRender::Surface kind, const char* name)
{
    ReplayStage stage;
    std::string error;
    if (!stage.start(kind, kCanvas, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Measured times;
    const std::vector<unsigned char> track = RealisticDrawing::denseTrack(times.inkBytes);
    times.trackBytes = track.size();
    DrawingArea& area = *stage.area;
    engine::Director* director = stage.director;
    for (auto _ : state) {
        area.reset();
        DrawingAreaCommandSink sink(area);
        DrawingParser parser;
        parser.setData(track);
        director->setRenderingEnabled(false);
        times.replay.clear();
        while (parser.getIsPlaying() || area.getIsTearRunning()) {
            times.replay.time([&] {
                if (!area.getIsTearRunning()) {
                    parser.step(kFrame, sink, false);
                }
                director->mainLoop(kFrame);
            });
        }

        director->setRenderingEnabled(true);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60; ++frame) {
            engine::SurfaceRenderer::beginFrame();
            director->mainLoop(kFrame);
            engine::SurfaceRenderer::endFrame();
            glFinish();
        }
        times.showMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 60.0;
    }
    times.replay.setCounters(state);
    state.counters["show_ms"] = times.showMs;
    measured[name] = times;
}

} // namespace

int main(int argc, char** argv)
{
    ReplayStage::registerOnEachSurface("BM_ReplayFrames", BM_ReplayFrames);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, times] : measured) {
        char showing[100];
        std::snprintf(showing, sizeof showing, "; showing the area in the window %.2f ms a frame here", times.showMs);
        std::printf("worst frame replaying a dense track (%zu bytes of ink, %zu gzip) on the %s surface: %s\n",
                    times.inkBytes, times.trackBytes, name.c_str(), times.replay.summary(showing).c_str());
    }
    return 0;
}
