// Drawing tracks end to end: the recorder's submitted track against raw zlib deflate of the same
// plain track, loading and playing a track (into a vector, and through the parser's sink into
// the drawing area and its tools) against raw zlib inflate of it alone, and the recorder's
// throughput with the bytes a realistic drawing spends per stroke point.
#include "NullDrawingSurface.h"
#include "RatioReporter.h"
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

// One input of the drawing area: a command, or a frame of 1/60 s passing.
struct Input {
    bool frame = false;
    DrawingCommand command;
};

struct Script {
    std::vector<Input> inputs;
    std::size_t points = 0;
};

// A player drawing with a finger at 60 touches a second until the stream reaches `bytes`:
// smooth strokes whose heading turns slowly, a tool or colour change now and then, pauses
// between strokes.
Script realisticDrawing(std::size_t bytes)
{
    Script script;
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> drift(-0.08f, 0.08f);
    DrawingCommand size(DrawingCommandType::SET_SIZE);
    size.width = 768.0f;
    size.height = 1024.0f;
    script.inputs.push_back({false, size});
    // About 4.4 plain bytes per point: enough inputs to fill the stream.
    const std::size_t targetPoints = bytes * 10 / 44;
    int stroke = 0;
    while (script.points < targetPoints) {
        if (stroke % 4 == 0) {
            DrawingCommand color(DrawingCommandType::PEN_COLOR);
            color.color = static_cast<unsigned>(random()) & 0xFFFFFF;
            script.inputs.push_back({false, color});
        }
        if (stroke % 9 == 0) {
            DrawingCommand tool(DrawingCommandType::DRAWING_TOOL);
            tool.toolId = 1 + stroke % 3;
            script.inputs.push_back({false, tool});
        }
        float x = static_cast<float>(random() % 768);
        float y = static_cast<float>(random() % 1024);
        float heading = static_cast<float>(random() % 628) / 100.0f;
        float turn = 0.0f;
        float speed = 3.0f + static_cast<float>(random() % 5);
        DrawingCommand down(DrawingCommandType::PEN_DOWN);
        down.x = x;
        down.y = y;
        script.inputs.push_back({false, down});
        ++script.points;
        const int points = 20 + static_cast<int>(random() % 100);
        for (int i = 0; i < points; ++i) {
            script.inputs.push_back({true, DrawingCommand()});
            turn = std::clamp(turn + drift(random) * 0.2f, -0.12f, 0.12f);
            heading += turn;
            speed = std::clamp(speed + drift(random) * 4.0f, 1.0f, 14.0f);
            x += speed * std::cos(heading);
            y += speed * std::sin(heading);
            DrawingCommand move(DrawingCommandType::MOVE_PEN);
            move.x = x;
            move.y = y;
            script.inputs.push_back({false, move});
            ++script.points;
        }
        script.inputs.push_back({false, DrawingCommand(DrawingCommandType::PEN_UP)});
        for (int pause = static_cast<int>(random() % 40); pause > 0; --pause) {
            script.inputs.push_back({true, DrawingCommand()});
        }
        ++stroke;
    }
    return script;
}

void play(DrawingRecorder& recorder, const Script& script)
{
    recorder.startRecording();
    recorder.recordMetaData("word", "lighthouse");
    recorder.recordMetaData("wordId", 1234.0);
    recorder.recordMetaData("locale", "en");
    for (const Input& input : script.inputs) {
        if (input.frame) {
            recorder.update(1.0f / 60.0f);
        } else {
            recorder.recordCommand(&input.command);
        }
    }
}

struct Fixture {
    Script script;
    std::unique_ptr<DrawingRecorder> recorder;
    Bytes track;
    Bytes plain;
};

const Fixture& fixture()
{
    static const Fixture f = [] {
        CSMBridgeGameToApp::setBridge(new NoHost);
        Fixture made;
        made.script = realisticDrawing(DrawingProcessor::kDefaultInkLimit);
        made.recorder = std::make_unique<DrawingRecorder>();
        play(*made.recorder, made.script);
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
    const Script& script = fixture().script;
    DrawingRecorder recorder;
    std::size_t commands = 0;
    for (const Input& input : script.inputs) {
        commands += input.frame ? 0 : 1;
    }
    for (auto _ : state) {
        recorder.stopRecording();
        play(recorder, script);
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
