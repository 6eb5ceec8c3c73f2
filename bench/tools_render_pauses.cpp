// A replay's frames, as the GIF and frame outputs take them: a drawing that pauses before every
// stroke (most of its frames show nothing new) against the same strokes without the pauses. The
// frames of a pause are not drawn again, so they should cost a small share of a drawn frame.
#include "HeadlessEngine.h"
#include "TrackRender.h"
#include "TrackScript.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// While the loop runs, seconds is a sum over the iterations, and it becomes a mean only after the
// loop; frames is the count of a single iteration.
struct Run {
    double seconds = 0.0;
    long frames = 0;
};
std::map<std::string, Run> runs;

// Sixty strokes of twenty points on a phone-sized canvas; with `pauseMs` before each stroke.
std::vector<unsigned char> strokes(int pauseMs)
{
    std::ostringstream script;
    script << "set size 540 800\nsize 256\n";
    for (int stroke = 0; stroke < 60; ++stroke) {
        // The wait is written even when it is 0, so the two tracks differ in nothing but this
        // number.
        script << "wait " << pauseMs << "\ncolor 0x" << std::hex << (0x3060A0 * (stroke + 3) & 0xFFFFFF) << std::dec
               << "\n";
        for (int i = 0; i < 20; ++i) {
            const double a = i * 0.15 + stroke;
            const int x = static_cast<int>(270 + std::cos(a) * (80 + 6 * i));
            const int y = static_cast<int>(400 + std::sin(a * 1.3) * (120 + 7 * i));
            // The wait comes before each move and not after the last point, so a stroke takes 19 *
            // 16 = 304 ms. Sixty strokes last 18.24 s, and pauses of 900 ms add 54 s.
            script << (i == 0 ? "down " : "wait 16\nmove ") << x << " " << y << "\n";
        }
        script << "up\n";
    }
    std::istringstream in(script.str());
    std::vector<unsigned char> track;
    std::string error;
    TrackScript::encode(in, track, error);
    return track;
}

void BM_ReplayFrames(benchmark::State& state, int pauseMs, const char* name)
{
    HeadlessEngine engine;
    if (!engine.start(64, 64)) {
        state.SkipWithError(engine.getError().c_str());
        return;
    }
    const auto track = strokes(pauseMs);
    Run run;
    long unchanged = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        TrackRender render;
        TrackRender::Frame picture;
        std::string error;
        long frames = 0;
        const bool drawn = render.render(track, picture, error, 60.0f, [&](const TrackRender::Frame& frame, long, long) {
            ++frames;
            // Unlike frames, this count runs on over all iterations, so it is divided by them
            // before being reported.
            unchanged += frame.unchanged ? 1 : 0;
            benchmark::DoNotOptimize(frame.rgba.data());
            return true;
        });
        if (!drawn) {
            state.SkipWithError(error.c_str());
            return;
        }
        run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        run.frames = frames;
    }
    run.seconds /= static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(run.frames);
    state.counters["unchanged"] = static_cast<double>(unchanged) / static_cast<double>(state.iterations());
    // Stored only when every iteration rendered; a repeated call with more iterations replaces the
    // earlier result.
    runs[name] = run;
}

// The second argument is the label in the benchmark's report; the string at the end is the key
// main looks up, so the two must be changed separately.
BENCHMARK_CAPTURE(BM_ReplayFrames, pausing, 900, "pausing")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayFrames, without_pauses, 0, "compact")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const Run pausing = runs["pausing"];
    const Run compact = runs["compact"];
    // The first test keeps the divisor below positive, and the others do so for drawnFrame. A
    // benchmark that did not run leaves a zeroed Run and prints nothing.
    if (pausing.frames > compact.frames && compact.frames > 0 && compact.seconds > 0.0) {
        const double drawnFrame = compact.seconds / static_cast<double>(compact.frames);
        // Both tracks hold the same strokes, so the difference in time belongs to the extra
        // frames. For example, 4,300 frames in 1,200 ms against 1,100 in 1,100 ms gives 100 ms /
        // 3,200 = 31.25 us, about 3.1% of a 1,000 us drawn frame. Timing noise can make the
        // difference negative, hence the clamp to zero.
        const double pauseFrame =
            std::max(0.0, pausing.seconds - compact.seconds) / static_cast<double>(pausing.frames - compact.frames);
        std::printf("replay frames: %ld in %.1f ms with pauses, %ld in %.1f ms without: a frame of a pause costs "
                    "%.1f us, %.1f%% of a drawn frame (%.1f us)\n",
                    pausing.frames, pausing.seconds * 1e3, compact.frames, compact.seconds * 1e3, pauseFrame * 1e6,
                    100.0 * pauseFrame / drawnFrame, drawnFrame * 1e6);
    }
    return 0;
}
