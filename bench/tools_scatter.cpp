// A minute of scatter-heavy drawing through the drawing area and its tools into a surface that draws nothing,
// against the minute it took to draw: the recovery replay has a few milliseconds of each frame,
// so the tools must run at least a hundred times faster than real time. Prints the factor.
#include "NullDrawingSurface.h"
#include "TrackScript.h"
#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "drawing/DrawingToolManager.h"
#include "drawing/ScatterTool.h"
#include "records/DrawingParser.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingAreaCommandSink.h"

#include "platform/engine/RefPtr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kTrackSeconds = 60.0;
double timesRealTime = 0.0;

// Loops and zig-zags at finger speed, one touch a frame, with short pauses between strokes.
std::string scatterMinute()
{
    std::ostringstream script;
    script << "set size 768 1024\ntool 12\nvisual id confetti\n";
    const int sizes[] = {128, 256, 512};
    double elapsed = 0.0;
    for (int stroke = 0; elapsed < kTrackSeconds; ++stroke) {
        script << "size " << sizes[stroke % 3] << "\ncolor 0x" << std::hex << (0x203040 * (stroke + 1) & 0xFFFFFF)
               << std::dec << "\n";
        const double cx = 150 + (stroke * 97) % 470;
        const double cy = 200 + (stroke * 131) % 620;
        for (int i = 0; i < 60; ++i) {
            const double a = i * 0.11 + stroke;
            const int x = static_cast<int>(cx + std::cos(a) * (60 + 2 * i));
            const int y = static_cast<int>(cy + std::sin(a * 1.3) * (80 + i));
            script << (i == 0 ? "down " : "move ") << x << " " << y << "\nwait 16\n";
        }
        script << "up\nwait 200\n";
        elapsed += 60 * 0.016 + 0.2;
    }
    return script.str();
}

std::vector<unsigned char> scatterTrack()
{
    std::istringstream in(scatterMinute());
    std::vector<unsigned char> track;
    std::string error;
    TrackScript::encode(in, track, error);
    return track;
}

// The host the area takes its tools from: the default looks and no assets.
class ToolHost : public PXBridgeGameToApp {
public:
    std::string getToolConfiguration() override { return "{}"; }
};

class GameHost : public CSMBridgeGameToApp {
public:
    std::string getPatcherPath() override { return ""; }
    int getRuntimeModelIntForKey(const std::string&) override { return 0; }
};

void addConfetti()
{
    auto confetti = std::make_unique<TextureBrushModule>();
    confetti->identifier = "confetti";
    confetti->addTexture("stamp_confetti.png");
    confetti->setStepSizeScale(0.1f);
    confetti->setOffsetScale(2.0f, 2.0f);
    confetti->setDensity(2, 6);
    confetti->randomizeRotation = true;
    confetti->tintColor = true;
    confetti->variableBrushSize = true;
    confetti->variableBrushSizeMaxScale = 1.8f;
    confetti->variableBrushSizeSlope = 0.02f;
    static_cast<ScatterTool*>(DrawingToolManager::sharedToolManager()->getTool(DrawingToolManager::SCATTER))
        ->addBrushModule(std::move(confetti));
}

void BM_ScatterMinuteThroughTheTools(benchmark::State& state)
{
    CSMBridgeGameToApp::setBridge(new GameHost);
    PXBridgeGameToApp::setBridge(new ToolHost);
    const auto track = scatterTrack();
    const engine::Size size(768, 1024);
    std::size_t stamps = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::RefPtr<NullDrawingSurface> surface = NullDrawingSurface::create(size);
        engine::RefPtr<DrawingArea> area = DrawingArea::drawingAreaWithSurface(size, surface.get());
        addConfetti();
        area->reset();
        DrawingAreaCommandSink sink(*area, true);
        DrawingParser parser;
        parser.setData(track);
        parser.step(0.0f, sink, true);
        stamps = surface->stamps;
        benchmark::DoNotOptimize(surface->calls);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    state.counters["stamps"] = static_cast<double>(stamps);
    timesRealTime = kTrackSeconds * static_cast<double>(state.iterations()) / spent.count();
}
BENCHMARK(BM_ScatterMinuteThroughTheTools)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("scatter minute through the tools: %.0fx real time (needs at least 100x)\n", timesRealTime);
    return 0;
}
