// gameboard/ReplayTestRig.h
#pragma once

// A match playback or a feed replay without GL or JVM: the guessing rig's models and host, the
// feed model, a shell that records the feed hand-backs, a screen stand-in that logs what the
// controller asks of it (with the drawing's track time when each replayed tile action arrived),
// guessing tracks recorded by the real recorder, and a count of the clock's readings per frame.

#include "GuessingTestRig.h"
#include "gameboard/GameboardFeedController.h"
#include "gameboard/GameboardPlaybackController.h"
#include "gameboard/IFeedView.h"
#include "gameboard/IPlaybackView.h"
#include "model/FeedData.h"
#include "records/DrawingParser.h"
#include "records/GuessingCommand.h"
#include "records/GuessingParser.h"
#include "records/GuessingRecorder.h"

#include <string>
#include <utility>
#include <vector>

class ReplayViewLog : public GuessingViewLog, public IPlaybackView, public IFeedView {
public:
    void processRemoteGuessingCommands(const std::vector<std::shared_ptr<GuessingCommand>>& commands) override
    {
        for (const auto& command : commands) {
            guessed.push_back({command->kind, drawingTimeMs ? drawingTimeMs() : 0.0});
            if (command->kind == GuessingCommandType::GIVE_UP) {
                GuessingTestRig::post(GameboardNotificationName::kPass);
            } else if (command->kind == GuessingCommandType::WIN) {
                GuessingTestRig::post(GameboardNotificationName::kShowWin);
            }
        }
    }
    void showCorrectGuess() override { GuessingViewLog::showCorrectGuess(); }
    void showIncorrectGuess() override { GuessingViewLog::showIncorrectGuess(); }
    void resetDrawingArea() override { GuessingViewLog::resetDrawingArea(); }

    struct Guessed {
        int kind;
        double drawingMs;
    };
    std::vector<Guessed> guessed;
    std::function<double()> drawingTimeMs;
};

class ReplayShell : public GuessingShell {
public:
    void returnToNativeDetailView(const std::string& itemId, bool comments) override
    {
        handBacks.push_back("detail " + itemId + (comments ? " comments" : ""));
    }
    void returnToNativeLikesView(const std::string& itemId) override { handBacks.push_back("likes " + itemId); }
    void returnToNativeUserDetailView(const std::string& userId) override { handBacks.push_back("user " + userId); }

    std::vector<std::string> handBacks;
};

class ReplayTestRig : public GuessingTestRig {
public:
    ReplayTestRig()
    {
        Model* models = Model::sharedModel();
        models->addFactory(Model::SLOT_FEED, [] { return std::unique_ptr<AbstractModel>(FeedData::create()); });
        ReplayShell* theShell = &replayShell;
        board().setShell(theShell);
        engine::Clock::setSource([this] {
            ++clockReads;
            return now += 1000;
        });
        host.answer("getLocalizedString", {"Game", "ERROR_DRAWINGDATA_INVALID"}, "Game/ERROR_DRAWINGDATA_INVALID");
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, GameboardNotificationName::kModelStateChange,
            [this](void* payload) { postedStates.push_back(*static_cast<int*>(payload)); });
    }
    ~ReplayTestRig() { engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }

    static FeedData& feed() { return *Model::sharedModel()->get<FeedData>(Model::SLOT_FEED); }
    static GameboardPlaybackController& playback()
    {
        return *static_cast<GameboardPlaybackController*>(board().getController(GameboardModel::STATE_MATCH_PLAYBACK));
    }
    static GameboardFeedController& feedController()
    {
        return *static_cast<GameboardFeedController*>(board().getController(GameboardModel::STATE_FEED_PLAYBACK));
    }

    // A drawing with a command every tick, so that the parser's time (the moment of the last
    // command read) is where the replay's clock is, to the tick.
    static std::vector<unsigned char> denseDrawing(const std::string& word, int ticks)
    {
        DrawingRecorder recorder;
        recorder.startRecording();
        recorder.recordMetaData("word", word);
        recorder.recordMetaData("wordId", 100.0);
        recorder.recordMetaData("categoryId", 3.0);
        recorder.recordMetaData("locale", "en");
        DrawingScript script(recorder);
        script.size(320, 400).down(10, 10);
        for (int done = 0; done < ticks; ++done) {
            script.wait(1).move(float(10 + done % 300), float(10 + done / 300));
        }
        script.up();
        return recorder.getDrawingForSubmit();
    }

    // The moments of a guessing track's commands as its parser reads them, in milliseconds.
    static std::vector<double> guessMoments(const std::vector<unsigned char>& track)
    {
        GuessingParser parser;
        parser.setData(track);
        std::vector<std::shared_ptr<GuessingCommand>> commands;
        std::vector<double> moments;
        while (parser.getIsPlaying() && parser.getIsValid() && moments.size() < 1000) {
            const std::size_t before = commands.size();
            parser.readNextCommand(commands);
            if (commands.size() > before) {
                moments.push_back(parser.getPlaybackTimeInMS());
            }
        }
        return moments;
    }

    // A guessing track as the guesser's device records it: `actions` are (seconds after the
    // intro, kind) on a guesser whose drawing played `speed` times faster than it was drawn.
    static std::vector<unsigned char> guess(const std::string& word, float speed,
                                            const std::vector<std::pair<float, int>>& actions,
                                            const std::string& tiles = "ABCDEFGHIJKLM")
    {
        GuessingRecorder recorder;
        recorder.startRecording(speed);
        recorder.recordMetaData("word", word);
        recorder.recordMetaData("wordId", 100.0);
        recorder.recordMetaData("tiles", tiles);
        float at = 0;
        for (const auto& [seconds, kind] : actions) {
            for (; at + 1.0f / 60 <= seconds; at += 1.0f / 60) {
                recorder.update(1.0f / 60);
            }
            GuessingCommand command(kind);
            command.from = 13;
            command.to = 0;
            recorder.recordCommand(&command);
        }
        return recorder.getGuessForSubmit();
    }

    // Starts the playback of `drawing` with `guessTrack` as the routing does; taps the intro away.
    GameboardPlaybackController& startPlayback(const std::vector<unsigned char>& drawing,
                                               const std::vector<unsigned char>& guessTrack, bool tapIntro = true)
    {
        match().myDrawingTrack = drawing;
        match().theirGuessTrack = guessTrack;
        board().setState(GameboardModel::STATE_MATCH_PLAYBACK, false);
        GameboardPlaybackController& controller = playback();
        controller.setView(&view);
        view.drawingTimeMs = [&controller] { return controller.getDrawingParser().getPlaybackTimeInMS(); };
        if (tapIntro) {
            post(GameboardNotificationName::kTapToStart);
        }
        return controller;
    }

    GameboardFeedController& startFeed(const std::vector<unsigned char>& track)
    {
        feed().feedKey = "featured/f1";
        feed().userId = "1003";
        feed().track = track;
        board().setState(GameboardModel::STATE_FEED_PLAYBACK, false);
        GameboardFeedController& controller = feedController();
        controller.setView(&view);
        return controller;
    }

    // Clock readings during one frame.
    int readsInFrame()
    {
        const int before = clockReads;
        tick();
        return clockReads - before;
    }

    ReplayShell replayShell;
    ReplayViewLog view;
    int clockReads = 0;
    std::vector<int> postedStates;
};
