// The drawing turn's work on the engine thread: an explicit save of a 150 KB and a 300 KB drawing
// (packing and compressing the whole track at once and handing it to the host) against raw zlib
// deflate of the same plain track; the periodic autosave, compressed a slice a frame, whose worst
// frame and frame count are reported (`worst_frame_ms`, `frames`) against the one-shot save;
// packing the plain track alone; the undo snapshot taken after every stroke against a plain copy
// of the stream; and the frames of a drawing turn around an autosave, whose worst frame is
// reported (`worst_frame_ms`, against the 16.7 ms of a 60 Hz frame).
#include "RatioReporter.h"
#include "RawZlib.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardDrawingController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/Model.h"
#include "records/DrawingAutoRecovery.h"
#include "records/DrawingCommand.h"
#include "records/DrawingHistoryModel.h"
#include "records/DrawingRecorder.h"
#include "records/DrawingRecorderState.h"

#include "platform/engine/Clock.h"
#include "platform/engine/NotificationCenter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The host's side of a save as the JNI bridge does it on the engine thread: the bytes copied
// into a new array; the write itself happens on the host's worker.
class CopyingHost : public CSMBridgeGameToApp {
public:
    int getRuntimeModelIntForKey(const std::string&) override { return 2048; }
    void writeDataToDiskAsync(const std::vector<unsigned char>& data, const std::string&) override
    {
        written = data;
        benchmark::DoNotOptimize(written.data());
    }
    void deleteFromDiskAsync(const std::string&) override {}
    Bytes written;
};

CopyingHost& host()
{
    static CopyingHost* installed = [] {
        auto* made = new CopyingHost();
        CSMBridgeGameToApp::setBridge(made);
        return made;
    }();
    return *installed;
}

// One stroke of a finger: a few dozen points along a slowly turning heading.
void stroke(std::mt19937& random, const std::function<void(const DrawingCommand&)>& send)
{
    std::uniform_real_distribution<float> drift(-0.1f, 0.1f);
    float x = static_cast<float>(random() % 768);
    float y = static_cast<float>(random() % 1024);
    float heading = static_cast<float>(random() % 628) / 100.0f;
    DrawingCommand command(DrawingCommandType::PEN_DOWN);
    command.x = x;
    command.y = y;
    send(command);
    const int points = 20 + static_cast<int>(random() % 40);
    for (int i = 0; i < points; ++i) {
        heading += drift(random);
        x = std::clamp(x + 6.0f * std::cos(heading), 0.0f, 767.0f);
        y = std::clamp(y + 6.0f * std::sin(heading), 0.0f, 1023.0f);
        command = DrawingCommand(DrawingCommandType::MOVE_PEN);
        command.x = std::round(x);
        command.y = std::round(y);
        send(command);
    }
    send(DrawingCommand(DrawingCommandType::PEN_UP));
}

// A recorder holding a realistic drawing whose stream is at least `bytes` long.
DrawingRecorder& drawing(std::size_t bytes)
{
    static std::map<std::size_t, std::unique_ptr<DrawingRecorder>> made;
    std::unique_ptr<DrawingRecorder>& recorder = made[bytes];
    if (!recorder) {
        host();
        recorder = std::make_unique<DrawingRecorder>();
        recorder->startRecording();
        std::mt19937 random(2026);
        DrawingCommand size(DrawingCommandType::SET_SIZE);
        size.width = 768;
        size.height = 1024;
        recorder->recordCommand(&size);
        while (static_cast<std::size_t>(recorder->getStream().getSize()) < bytes) {
            stroke(random, [&](const DrawingCommand& command) {
                recorder->recordCommand(&command);
                recorder->update(1.0f / 60);
            });
        }
    }
    return *recorder;
}

std::size_t kilobytes(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0)) * 1024;
}

Bytes plainTrack(DrawingRecorder& recorder)
{
    ByteArray plain(recorder.getStream().getSize() + 1024);
    recorder.recordJsonMeta(&plain);
    plain.writeBytes(recorder.getStream().getBuffer(), recorder.getStream().getSize());
    return Bytes(plain.getBuffer(), plain.getBuffer() + plain.getSize());
}

void BM_AutoRecoverySave(benchmark::State& state)
{
    DrawingRecorder& recorder = drawing(kilobytes(state));
    DrawingAutoRecovery recovery;
    recovery.setDrawingRecorder(&recorder);
    recovery.setDrawingId("bench", 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(recovery.save());
    }
    state.counters["track_kb"] = static_cast<double>(host().written.size()) / 1024;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * recorder.getStream().getSize()));
}

struct PeriodicSave {
    double worstFrameMs;
    long frames;
};

std::map<std::string, PeriodicSave>& periodicSaves()
{
    static std::map<std::string, PeriodicSave> kept;
    return kept;
}

// One periodic save from the frame it falls due to the frame that hands it to the host, each
// `update` timed on its own.
void BM_PeriodicAutosaveFrames(benchmark::State& state)
{
    DrawingRecorder& recorder = drawing(kilobytes(state));
    DrawingAutoRecovery recovery;
    recovery.setDrawingRecorder(&recorder);
    recovery.setDrawingId("bench", 0);
    double worst = 0;
    long frames = 0;
    for (auto _ : state) {
        frames = 0;
        float seconds = DrawingAutoRecovery::kSaveInterval + 0.01f;
        do {
            const std::int64_t start = engine::Clock::nowMicroseconds();
            recovery.update(seconds);
            worst = std::max(worst, (engine::Clock::nowMicroseconds() - start) / 1000.0);
            seconds = 1.0f / 60;
            ++frames;
        } while (recovery.isSaving());
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = static_cast<double>(frames);
    periodicSaves()[std::to_string(state.range(0))] = {worst, frames};
    state.counters["track_kb"] = static_cast<double>(host().written.size()) / 1024;
}

void BM_PackPlainTrack(benchmark::State& state)
{
    DrawingRecorder& recorder = drawing(kilobytes(state));
    ByteArray plain(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(recorder.packTrack(plain));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.getSize()));
}

void BM_RawZlibDeflate(benchmark::State& state)
{
    const Bytes plain = plainTrack(drawing(kilobytes(state)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RawZlib::deflateGzip(plain).size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * plain.size()));
}

void BM_SnapshotPerStroke(benchmark::State& state)
{
    DrawingRecorder& recorder = drawing(kilobytes(state));
    auto history = DrawingHistoryModel::create();
    for (auto _ : state) {
        history->addStep(std::make_shared<DrawingHistoryStep>(1, recorder.getCurrentState()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * recorder.getStream().getSize()));
}

void BM_StreamCopy(benchmark::State& state)
{
    const ByteArray& stream = drawing(kilobytes(state)).getStream();
    for (auto _ : state) {
        Bytes copy(stream.getBuffer(), stream.getBuffer() + stream.getSize());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.getSize()));
}

// Nine seconds of a free drawing turn at 60 frames a second, already holding a drawing of the
// given size, a stroke point drawn every frame: one frame of them carries the autosave.
void BM_FramesAroundAnAutosave(benchmark::State& state)
{
    host();
    Model::sharedModel()->addFactory(Model::SLOT_DRAWING_HISTORY,
                                     [] { return std::unique_ptr<AbstractModel>(DrawingHistoryModel::create()); });
    auto gameboard = GameboardModel::create();
    gameboard->setState(GameboardModel::STATE_FREE_DRAW, false);
    auto* controller = static_cast<GameboardDrawingController*>(gameboard->getCurrentController());
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kTapToStart);
    DrawingRecorder& recorder = *gameboard->getDrawingRecorder();
    const std::unique_ptr<DrawingRecorderState> filled = drawing(kilobytes(state)).getCurrentState();
    double worst = 0;
    std::mt19937 random(7);
    std::vector<DrawingCommand> points;
    while (points.size() < 9 * 60) {
        stroke(random, [&](const DrawingCommand& command) { points.push_back(command); });
    }
    for (auto _ : state) {
        recorder.restoreRecorderState(filled.get());
        for (std::size_t frame = 0; frame < 9 * 60; ++frame) {
            const std::int64_t start = engine::Clock::nowMicroseconds();
            controller->processDrawingCommand(&points[frame]);
            controller->update(1.0f / 60);
            worst = std::max(worst, (engine::Clock::nowMicroseconds() - start) / 1000.0);
        }
    }
    state.counters["worst_frame_ms"] = worst;
    controller->end();
    gameboard.reset();
    Model::destroy();
}

} // namespace

BENCHMARK(BM_AutoRecoverySave)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PeriodicAutosaveFrames)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PackPlainTrack)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawZlibDeflate)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SnapshotPerStroke)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StreamCopy)->Arg(150)->Arg(300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FramesAroundAnAutosave)->Arg(150)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"150", "300"}) {
        if (const auto r = reporter.ratio("BM_AutoRecoverySave", "BM_RawZlibDeflate", size)) {
            std::cout << "autosave of " << size << " KB: " << *r << " x BM_RawZlibDeflate (target at most 1.2)\n";
        }
        const auto oneShot = reporter.timeOf("BM_AutoRecoverySave", size);
        const auto sliced = periodicSaves().find(size);
        if (oneShot && sliced != periodicSaves().end()) {
            std::cout << "periodic autosave of " << size << " KB: worst frame " << sliced->second.worstFrameMs
                      << " ms over " << sliced->second.frames << " frames, against " << *oneShot
                      << " ms for the one-shot save (target at most 1 ms)\n";
        }
        if (const auto r = reporter.ratio("BM_SnapshotPerStroke", "BM_StreamCopy", size)) {
            std::cout << "snapshot per stroke of " << size << " KB: " << *r << " x BM_StreamCopy (target at most 1.5)\n";
        }
    }
    return 0;
}
