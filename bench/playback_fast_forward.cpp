// The worst frame of a drawer's playback in fast-forward: a dense drawing that fills the 150 KB
// ink limit and a busy guessing track (a tile move every few frames of the whole drawing, with
// shuffles and recalls) replayed by the playback controller from its first frame in
// fast-forward, so every frame runs the 8 ms burst of 0.16 s steps. A frame is the director's
// whole frame without showing the window: the controller's burst into the drawing area (the
// gameboard screens' replay mapping, DrawingArea::replayCommand), the guess applied to the rack's
// arrangement, and the scheduler's update of the surface, timed to the end of the GL work.
// Prints the worst frame and its share of a 16.7 ms frame per surface.
#include "FrameTimes.h"
#include "RealisticDrawing.h"
#include "ReplayStage.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/GameboardPlaybackController.h"
#include "gameboard/IGameboardView.h"
#include "gameboard/IPlaybackView.h"
#include "gameboard/TileRackArrangement.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "records/DrawingParser.h"
#include "records/GuessingCommand.h"
#include "records/GuessingRecorder.h"

#include "platform/engine/NotificationCenter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const engine::Size kCanvas(768, 1024);
constexpr int kSlots = 6;
constexpr int kRackPlaces = 13;

struct Measured {
    FrameTimes playback;
    std::size_t drawingBytes = 0;
    std::size_t guessCommands = 0;
};
std::map<std::string, Measured> measured;

// A guesser who never stops: a tile move every 5 frames of the drawing's length, a shuffle and a
// recall now and then, never the word.
std::vector<unsigned char> busyGuess(double drawingMs, std::size_t& commands)
{
    GuessingRecorder recorder;
    recorder.startRecording(1.0f);
    recorder.recordMetaData("word", "lighthouse");
    recorder.recordMetaData("wordId", 1234.0);
    recorder.recordMetaData("tiles", "LIGHTHOUSEXQZ");
    commands = 0;
    for (int frame = 0; frame * 1000.0 / 60.0 < drawingMs; ++frame) {
        recorder.update(kFrame);
        if (frame % 5 != 0) {
            continue;
        }
        GuessingCommand command(GuessingCommandType::MOVE_TILES);
        if (frame % 200 == 0) {
            command = GuessingCommand(GuessingCommandType::SHUFFLE);
            command.shuffleSeed = static_cast<unsigned>(frame);
        } else if (frame % 95 == 0) {
            command = GuessingCommand(GuessingCommandType::RECALL);
        } else {
            command.from = kSlots + (frame / 5) % kRackPlaces;
            command.to = (frame / 5) % kSlots;
        }
        recorder.recordCommand(&command);
        ++commands;
    }
    return recorder.getGuessForSubmit();
}

// The playback screen's part that costs time, without its art: replayed drawing commands as the
// gameboard screens apply them, the guess on the rack's arrangement.
class BenchPlaybackView : public IGameboardView, public IPlaybackView {
public:
    explicit BenchPlaybackView(DrawingArea& area) : area(area)
    {
        std::vector<std::string> letters;
        for (char c : std::string("LIGHTHOUSEXQZ")) {
            letters.emplace_back(1, c);
        }
        rack.setUp(kSlots, kRackPlaces, letters);
    }
    void showGameInfo() override {}
    void showSuccess() override {}
    void showFail() override {}
    void blockInteraction(bool) override {}
    void unblockInteraction() override {}
    void processDrawingError() override {}
    void processRemoteDrawingCommands(const std::vector<std::shared_ptr<DrawingCommand>>& commands,
                                      bool instant) override
    {
        for (const auto& command : commands) {
            area.replayCommand(*command, instant);
        }
    }
    void processRemoteGuessingCommands(const std::vector<std::shared_ptr<GuessingCommand>>& commands) override
    {
        for (const auto& command : commands) {
            switch (command->kind) {
            case GuessingCommandType::MOVE_TILES: rack.moveTiles(command->from, command->to); break;
            case GuessingCommandType::SHUFFLE: rack.shuffleTiles(command->shuffleSeed); break;
            case GuessingCommandType::RECALL: rack.recallTiles(); break;
            default: break;
            }
        }
    }
    void showCorrectGuess() override {}
    void showIncorrectGuess() override {}

private:
    DrawingArea& area;
    TileRackArrangement rack;
};

void BM_FastForwardFrames(benchmark::State& state, TrackRender::Surface kind, const char* name)
{
    ReplayStage stage;
    std::string error;
    if (!stage.start(kind, kCanvas, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Measured times;
    Model* models = Model::sharedModel();
    models->addFactory(Model::SLOT_GAMEBOARD, [] { return std::unique_ptr<AbstractModel>(GameboardModel::create()); });
    models->addFactory(Model::SLOT_MATCH, [] { return std::unique_ptr<AbstractModel>(MatchData::create()); });
    MatchData* match = models->get<MatchData>(Model::SLOT_MATCH);
    std::size_t inkBytes = 0;
    match->myDrawingTrack = RealisticDrawing::denseTrack(inkBytes);
    times.drawingBytes = match->myDrawingTrack.size();
    DrawingParser measure;
    measure.setData(match->myDrawingTrack);
    match->theirGuessTrack = busyGuess(measure.getDrawingTimeInMS(), times.guessCommands);

    DrawingArea& area = *stage.area;
    engine::Director* director = stage.director;
    director->setRenderingEnabled(false);
    BenchPlaybackView view(area);
    GameboardModel* board = models->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    engine::NotificationCenter* center = engine::NotificationCenter::sharedNotificationCenter();
    for (auto _ : state) {
        area.reset();
        board->setState(GameboardModel::STATE_MATCH_PLAYBACK, false);
        auto* playback = static_cast<GameboardPlaybackController*>(board->getCurrentController());
        playback->setView(&view);
        center->postNotification(GameboardNotificationName::kTapToStart);
        center->postNotification(GameboardNotificationName::kSkip);
        times.playback.clear();
        // Until the surface has drawn everything the burst gave it.
        while (playback->getDrawingParser().getIsPlaying() || area.getIsTearRunning()
               || stage.surface->getQueuedCommandCount() > 0) {
            times.playback.time([&] { director->mainLoop(kFrame); });
        }
        playback->end();
    }
    times.playback.setCounters(state);
    measured[name] = times;
    Model::destroy();
}

} // namespace

int main(int argc, char** argv)
{
    ReplayStage::registerOnEachSurface("BM_FastForwardFrames", BM_FastForwardFrames);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, times] : measured) {
        std::printf("worst frame of a playback in fast-forward (%zu gzip bytes of drawing, %zu guessing commands) on "
                    "the %s surface: %s\n",
                    times.drawingBytes, times.guessCommands, name.c_str(), times.playback.summary().c_str());
    }
    return 0;
}
