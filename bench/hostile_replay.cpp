// The costly-but-valid track classes (zero-delay floods, stamp floods, Trash and Clear floods, far
// grid-tool moves, a large recorded-like track, and a flood of far textured segments at their cap
// of stamps) replayed frame by frame through the drawing area on each device surface, the track
// held while the surface is behind. Reports the peak of the heap during the replay (malloc's own
// count, the GL driver's allocations included; each frame waits for its GL work, as a device's swap
// does) against the 256 MB a replay may use, the surface
// queue's high-water mark, the frames, and the time per KB of track.
#include "HeadlessEngine.h"
#include "support/HostileTracks.h"

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace HostileTracks;

constexpr double kTargetMB = 256.0;

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Far segments of the textured brush at their cap of 2,048 stamps each: a step of them is the
// most one step can queue.
Bytes cappedStampFlood(int n)
{
    Pen pen;
    pen.tool(DrawingToolManager::TEXTURE_BRUSH, 16).colour(0x884422).down(160, 240);
    for (int i = 0; i < n; ++i) {
        pen.move(i % 2 != 0 ? 30000 : -30000, 0);
    }
    pen.up();
    return pen.track();
}

struct Row {
    std::string name;
    double peakMB = 0.0;
    double msPerKB = 0.0;
};
std::vector<Row> rows;

void BM_HostileReplay(benchmark::State& state, Class c, int scale, TrackRender::Surface kind)
{
    HeadlessEngine engine;
    if (!engine.start(64, 64)) {
        state.SkipWithError(engine.getError().c_str());
        return;
    }
    const Bytes track = c.make(c.n * scale);
    Replay result;
    std::size_t peak = 0;
    double ms = 0.0;
    for (auto _ : state) {
        const std::size_t base = heapInUse();
        peak = base;
        const auto start = std::chrono::steady_clock::now();
        // A device's frame ends with the swap, which waits for the frame's GL work; the software
        // GL here would otherwise queue frame after frame of framebuffer-fetch work.
        result = replay(track, kind, false, kFrame, 10000000, [&] {
            glFinish();
            peak = std::max(peak, heapInUse());
        });
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        peak -= base;
    }
    if (!result.finished) {
        state.SkipWithError("the replay did not finish");
        return;
    }
    const double kb = static_cast<double>(track.size()) / 1024.0;
    const Row row{std::string(c.name) + (kind == TrackRender::Surface::Cpu ? " (CPU)" : " (fetch)"),
                  static_cast<double>(peak) / (1024.0 * 1024.0), ms / kb};
    state.counters["track_KB"] = kb;
    state.counters["peak_MB"] = row.peakMB;
    state.counters["ms_per_KB"] = row.msPerKB;
    state.counters["frames"] = static_cast<double>(result.frames);
    state.counters["held"] = static_cast<double>(result.held);
    state.counters["queue_high_water"] = static_cast<double>(result.highWater);
    rows.push_back(row);
}

void registerAll()
{
    std::vector<Class> all = classes();
    all.push_back({"capped stamp flood", cappedStampFlood, 300});
    for (const Class& c : all) {
        for (TrackRender::Surface kind : {TrackRender::Surface::Cpu, TrackRender::Surface::Fetch}) {
            const std::string name = std::string(c.name) + (kind == TrackRender::Surface::Cpu ? "/cpu" : "/fetch");
            benchmark::RegisterBenchmark(name.c_str(), BM_HostileReplay, c, 8, kind)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double worst = 0.0;
    for (const Row& row : rows) {
        worst = std::max(worst, row.peakMB);
        std::printf("%-40s peak heap %7.1f MB (%.1f %% of %.0f MB), %8.2f ms per KB of track\n", row.name.c_str(),
                    row.peakMB, 100.0 * row.peakMB / kTargetMB, kTargetMB, row.msPerKB);
    }
    std::printf("largest peak: %.1f MB of the %.0f MB a replay may use\n", worst, kTargetMB);
    return 0;
}
