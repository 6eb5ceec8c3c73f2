// Drawing tracks end to end: the recorder's submitted track against raw zlib deflate of the same
// plain track, loading and playing a track (into a vector, and through the parser's sink into
// the drawing area and its tools) against raw zlib inflate of it alone, and the recorder's
// throughput with the bytes a realistic drawing spends per stroke point.
#include "NullDrawingSurface.h"
#include "RatioReporter.h"
#include "RealisticDrawing.h"
#include "RawZlib.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMZlibUtil.h"
#include "records/DrawingCommand.h"
#include "records/DrawingParser.h"
#include "drawing/DrawingToolManager.h"
#include "records/DrawingRecorder.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingAreaCommandSink.h"

#include "platform/engine/Director.h"
#include "platform/engine/RefPtr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

class NoHost : public CSMBridgeGameToApp {
public:
    int getRuntimeModelIntForKey(const std::string&) override { return 0; }
};

struct Fixture {
    RealisticDrawing::Script script;
    std::unique_ptr<DrawingRecorder> recorder;
    Bytes track;
    Bytes plain;
};

const Fixture& fixture()
{
    static const Fixture f = [] {
        CSMBridgeGameToApp::setBridge(new NoHost);
        Fixture made;
        made.script = RealisticDrawing::script(DrawingProcessor::kDefaultInkLimit);
        made.recorder = std::make_unique<DrawingRecorder>();
        RealisticDrawing::record(*made.recorder, made.script);
        made.track = made.recorder->getDrawingForSubmit();
        CSMZlibUtil::inflateData(made.track.data(), made.track.size(), made.plain);
        return made;
    }();
    return f;
}

void BM_GetDrawingForSubmit(benchmark::State& state)
{
    DrawingRecorder& recorder = *fixture().recorder;
    for (auto _ : state) {
        benchmark::DoNotOptimize(recorder.getDrawingForSubmit().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().plain.size()));
}

void BM_RawZlibDeflate(benchmark::State& state)
{
    const Bytes& input = fixture().plain;
    for (auto _ : state) {
        const Bytes out = RawZlib::deflateGzip(input);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}

// A screen's fast playback: load, then one step of 0.1 s of track time per frame until the end.
void BM_SetDataAndPlay(benchmark::State& state)
{
    const Bytes& track = fixture().track;
    std::size_t commands = 0;
    for (auto _ : state) {
        DrawingParser parser;
        parser.setData(track);
        std::vector<std::shared_ptr<DrawingCommand>> out;
        commands = 0;
        while (parser.getIsPlaying()) {
            out.clear();
            parser.step(0.1f, out, false);
            commands += out.size();
        }
        benchmark::DoNotOptimize(commands);
    }
    state.counters["commands"] = static_cast<double>(commands);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().plain.size()));
}

// The load alone: inflation, the header check and the CRC of the stream.
void BM_SetData(benchmark::State& state)
{
    const Bytes& track = fixture().track;
    for (auto _ : state) {
        DrawingParser parser;
        parser.setData(track);
        benchmark::DoNotOptimize(parser.getIsValid());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().plain.size()));
}

// The same load and a full pass over the commands without materialising any: what the
// per-command objects of the playback interface cost shows as the difference to the above.
void BM_SetDataAndDuration(benchmark::State& state)
{
    const Bytes& track = fixture().track;
    for (auto _ : state) {
        DrawingParser parser;
        parser.setData(track);
        benchmark::DoNotOptimize(parser.getDrawingTimeInMS());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().plain.size()));
}

// The one drawing area of the replay benchmarks, on a surface that draws nothing.
DrawingArea& replayArea()
{
    static engine::RefPtr<DrawingArea> area = [] {
        const engine::Size size(768, 1024);
        engine::Director::sharedDirector()->setFrameSize(size);
        return engine::RefPtr<DrawingArea>(DrawingArea::drawingAreaWithSurface(size, NullDrawingSurface::create(size)));
    }();
    return *area;
}

// Makes the catalogue's tools again (`withTools`), or leaves it without any, so the replay
// measures the delivery into the area alone.
void useTools(bool withTools)
{
    DrawingArea& area = replayArea();
    // No tool current while the catalogue changes.
    area.setIsInteractive(false);
    area.setTool(0, false);
    area.penDown(0, 0);
    DrawingToolManager* tools = DrawingToolManager::sharedToolManager();
    if (withTools) {
        tools->initializeFromHost();
    } else {
        for (const auto& entry : tools->getTools()) {
            tools->addTool(nullptr, entry.first);
        }
    }
}

// A guesser's fast playback straight into the drawing area: load, then one step of 0.1 s of
// track time per frame through the area's command sink.
void replayIntoArea(benchmark::State& state)
{
    DrawingArea& area = replayArea();
    DrawingAreaCommandSink sink(area, true);
    for (auto _ : state) {
        area.reset();
        DrawingParser parser;
        parser.setData(fixture().track);
        while (parser.getIsPlaying()) {
            parser.step(0.1f, sink, false);
        }
        benchmark::DoNotOptimize(area.getCurrentScreenBufferIndex());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().plain.size()));
}

// The parser, the area's sink and the area's own work (settings, fit, pen state); no tools.
void BM_ReplayIntoDrawingArea(benchmark::State& state)
{
    useTools(false);
    replayIntoArea(state);
}

// The same with every command reaching the tools, which smooth and subdivide each stroke.
void BM_ReplayIntoDrawingAreaAndTools(benchmark::State& state)
{
    useTools(true);
    replayIntoArea(state);
}

void BM_RawZlibInflate(benchmark::State& state)
{
    const Bytes& packed = fixture().track;
    const std::size_t size = fixture().plain.size();
    for (auto _ : state) {
        const Bytes out = RawZlib::inflateGzip(packed, size);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_RecordDrawing(benchmark::State& state)
{
    const RealisticDrawing::Script& script = fixture().script;
    DrawingRecorder recorder;
    std::size_t commands = 0;
    for (const RealisticDrawing::Input& input : script.inputs) {
        commands += input.frame ? 0 : 1;
    }
    for (auto _ : state) {
        recorder.stopRecording();
        RealisticDrawing::record(recorder, script);
        benchmark::DoNotOptimize(recorder.getStream().getSize());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * commands));
    state.counters["bytesPerPoint"] = static_cast<double>(recorder.getStream().getSize()) / static_cast<double>(script.points);
}

BENCHMARK(BM_GetDrawingForSubmit)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawZlibDeflate)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetDataAndPlay)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplayIntoDrawingArea)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplayIntoDrawingAreaAndTools)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetData)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SetDataAndDuration)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawZlibInflate)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RecordDrawing)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Fixture& f = fixture();
    std::cout << "realistic drawing: " << f.script.points << " points, stream " << f.recorder->getStream().getSize()
              << " bytes (" << static_cast<double>(f.recorder->getStream().getSize()) / static_cast<double>(f.script.points)
              << " bytes per point), gzip track " << f.track.size() << " bytes\n";
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("getDrawingForSubmit", "BM_GetDrawingForSubmit", "BM_RawZlibDeflate", 1.1);
    reporter.printRatio("setData + play", "BM_SetDataAndPlay", "BM_RawZlibInflate", 1.5);
    if (const auto r = reporter.ratio("BM_ReplayIntoDrawingArea", "BM_RawZlibInflate")) {
        std::cout << "replay into the drawing area: " << *r << " x raw zlib inflate (target at most 1.5)\n";
    }
    if (const auto r = reporter.ratio("BM_ReplayIntoDrawingAreaAndTools", "BM_RawZlibInflate")) {
        std::cout << "replay into the drawing area and its tools: " << *r << " x raw zlib inflate\n";
    }
    reporter.printRatio("setData + duration pass", "BM_SetDataAndDuration", "BM_RawZlibInflate", 1.5);
    reporter.printRatio("setData alone", "BM_SetData", "BM_RawZlibInflate", 1.5);
    benchmark::Shutdown();
    return 0;
}
