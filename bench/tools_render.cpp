// Rendering a whole track to a PNG file (the tools, a GL ES surface frame by frame, read-back and
// PNG encoding) against reading and pacing its commands alone, on the same track: prints the
// share of the time that goes into drawing.
#include "HeadlessEngine.h"
#include "TrackRender.h"
#include "TrackScript.h"
#include "platform/engine/Image.h"
#include "records/DrawingParser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Mean seconds per iteration under the keys "cpu", "fetch" and "commands", the link between the
// benchmark functions and main. The library may run a function several times with growing
// iteration counts; each run overwrites its entry, so the last one stands.
std::map<std::string, double> secondsPerRun;

// Twenty seconds of drawing on a phone-sized canvas, every tool in turn.
std::vector<unsigned char> drawingTrack()
{
    std::ostringstream script;
    script << "set size 540 800\n";
    const int tools[] = {1, 2, 3, 4, 10, 12, 1};
    // A stroke lasts 40 * 16 + 100 = 740 ms, so 28 of them take 20.72 s and go through the seven
    // tool entries four times.
    for (int stroke = 0; stroke < 28; ++stroke) {
        // The product is masked to 24 bits: stroke 3 gives 0x3060A0 * 6 = 0x12243C0, written as
        // 2243c0. std::hex sticks to the stream, so std::dec must follow or the coordinates below
        // would come out in hexadecimal.
        script << "tool " << tools[stroke % 7] << "\nsize " << (stroke % 2 == 0 ? 256 : 512) << "\ncolor 0x"
               << std::hex << (0x3060A0 * (stroke + 3) & 0xFFFFFF) << std::dec << "\n";
        for (int i = 0; i < 40; ++i) {
            const double a = i * 0.12 + stroke;
            // The spiral stays on the canvas: at i = 39 the radii are 216 and 285, which keeps x
            // within 54 to 486 and y within 115 to 685.
            const int x = static_cast<int>(270 + std::cos(a) * (60 + 4 * i));
            const int y = static_cast<int>(400 + std::sin(a * 1.2) * (90 + 5 * i));
            script << (i == 0 ? "down " : "move ") << x << " " << y << "\nwait 16\n";
        }
        script << "up\nwait 100\n";
    }
    std::istringstream in(script.str());
    std::vector<unsigned char> track;
    std::string error;
    TrackScript::encode(in, track, error);
    return track;
}

void record(benchmark::State& state, const std::string& name, double seconds)
{
    secondsPerRun[name] = seconds / static_cast<double>(state.iterations());
}

void BM_RenderTrackToPng(benchmark::State& state, TrackRender::Surface kind)
{
    // Started before the loop, so bringing the engine up is not part of the measured time.
    HeadlessEngine engine;
    if (!engine.start(64, 64)) {
        state.SkipWithError(engine.getError().c_str());
        return;
    }
    const auto track = drawingTrack();
    const std::string path = std::string(QUILL_BENCH_OUT) + "/bench_tools_render.png";
    double total = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        TrackRender render;
        render.surface = kind;
        TrackRender::Frame picture;
        std::string error;
        if (!render.render(track, picture, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Image(picture.width, picture.height, picture.rgba).saveToPNG(path);
        // Summed by hand because main needs the figure after the run; it covers the render and the
        // PNG encoding and writing.
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    record(state, kind == TrackRender::Surface::Cpu ? "cpu" : "fetch", total);
}

void BM_ReplayCommandsAlone(benchmark::State& state)
{
    const auto track = drawingTrack();
    double total = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        DrawingParser parser;
        parser.setData(track);
        std::vector<std::shared_ptr<DrawingCommand>> commands;
        // Steps of a sixtieth of a second, roughly 1,240 for this track. Clearing the vector keeps
        // its capacity, so later steps seldom allocate for it.
        while (parser.getIsPlaying()) {
            commands.clear();
            parser.step(1.0f / 60.0f, commands, false);
            benchmark::DoNotOptimize(commands.data());
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    record(state, "commands", total);
}

BENCHMARK_CAPTURE(BM_RenderTrackToPng, cpu_surface, TrackRender::Surface::Cpu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderTrackToPng, fetch_surface, TrackRender::Surface::Fetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayCommandsAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double commands = secondsPerRun["commands"];
    for (const char* kind : {"cpu", "fetch"}) {
        // A benchmark that was filtered out or skipped has no entry; operator[] then yields 0.0
        // and the check below drops the line, which also avoids dividing by zero.
        const double whole = secondsPerRun[kind];
        if (whole > 0.0 && commands > 0.0) {
            // With 200 ms for the whole and 2 ms for the commands this prints 99.00% and 100x.
            std::printf("render to PNG (%s surface): %.1f ms against %.3f ms for the commands alone: "
                        "drawing takes %.2f%% of it (%.0fx)\n",
                        kind, whole * 1e3, commands * 1e3, 100.0 * (whole - commands) / whole, whole / commands);
        }
    }
    return 0;
}
