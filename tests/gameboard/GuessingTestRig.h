// gameboard/GuessingTestRig.h
#pragma once

// A guessing turn without GL or JVM: the model registry with the gameboard, match, word list and
// tile rack models, a recording host, a drawing made by the real recorder, a screen stand-in
// that logs what the controller asks of it, and hand-stepped frames on a hand-driven clock.

#include "gameboard/GameboardGuessingController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardShell.h"
#include "gameboard/IGameboardView.h"
#include "gameboard/IGuessingView.h"
#include "gameboard/TileRackModel.h"
#include "model/CSMShopModel.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "model/UserData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "records/DrawingCommand.h"
#include "records/DrawingRecorder.h"
#include "support/DrawingScript.h"
#include "support/RecordingBridge.h"
#include "words/WordListModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Runs a guessing turn against real models while the test controls the screen, the shell, the
// frames and the clock. The rig registers the model factories, fills in a match and replaces the
// clock's source; starting a guess stores a recorded track, switches the mode, attaches the view
// log and deals the rack. From there a test posts notifications and steps frames, then reads what
// the view and shell logged. Models, director and clock are process-wide, so the rig's destructor
// has to clear them before the next rig is built.
class GuessingViewLog : public IGameboardView, public IGuessingView {
public:
    void showGameInfo() override { calls.push_back("showGameInfo"); }
    void showSuccess() override { calls.push_back("showSuccess"); }
    void showFail() override { calls.push_back("showFail"); }
    void processRemoteDrawingCommands(const std::vector<std::shared_ptr<DrawingCommand>>& commands,
                                      bool instant) override
    {
        for (const auto& command : commands) {
            // Drawing commands go to their own list by type and leave no entry in `calls`, so
            // counting calls by name won't find them.
            drawn.push_back(command->type);
        }
        // Overwritten by every batch, even an empty one, so it tells only about the latest.
        lastInstant = instant;
    }
    void processDrawingError() override { calls.push_back("processDrawingError"); }
    bool isDrawingBehind() override { return behind; }
    void showCorrectGuess() override { calls.push_back("showCorrectGuess"); }
    void showIncorrectGuess() override { calls.push_back("showIncorrectGuess"); }
    void blockInteraction(bool) override { calls.push_back("blockInteraction"); }
    void unblockInteraction() override { calls.push_back("unblockInteraction"); }
    void onPause() override { calls.push_back("onPause"); }
    void onUnPause() override { calls.push_back("onUnPause"); }
    void resetDrawingArea() override { calls.push_back("resetDrawingArea"); }
    void revealPurchasedLetter() override { calls.push_back("revealPurchasedLetter"); }

    int countOf(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls) {
            // The comparison adds 1 for an exact match and 0 otherwise.
            n += c == call;
        }
        return n;
    }

    std::vector<std::string> calls;
    std::vector<int> drawn;
    bool lastInstant = false;
    // What the canvas says while a test holds it behind.
    bool behind = false;
};

class GuessingShell : public IGameboardShell {
public:
    void setScreen(int screenId, bool) override { screens.push_back(screenId); }
    void returnToNativeMenu() override { ++returns; }
    // A guessing turn hands back no drawing.
    void returnToNativeAndSubmitAndShareMove(const std::string&, const std::vector<unsigned char>&, const std::string&,
                                             const std::string&, const std::string&, const std::string&, bool) override
    {
        // Marks the test as failed but lets it run on, so the later checks still report.
        ADD_FAILURE() << "a guessing turn handed back a drawn move";
    }
    void returnToNativeAndShareMedia(const std::string&, const std::string&, const std::vector<unsigned char>&,
                                     const std::string&, const std::string&) override
    {
        ADD_FAILURE() << "a guessing turn handed back a drawing to share";
    }
    void returnToNativeAndShowInterstitial(const std::string&) override {}

    std::vector<int> screens;
    int returns = 0;
};

class GuessingTestRig {
public:
    GuessingTestRig()
    {
        Model* models = Model::sharedModel();
        // The factory captures this plain pointer to the shell rather than the whole rig; the
        // shell must outlive the model that receives it.
        GuessingShell* theShell = &shell;
        // The factories have to be registered before match() and board() are used further down,
        // since those look their models up by slot.
        models->addFactory(Model::SLOT_GAMEBOARD, [theShell] {
            std::unique_ptr<GameboardModel> model = GameboardModel::create();
            model->setShell(theShell);
            return std::unique_ptr<AbstractModel>(std::move(model));
        });
        models->addFactory(Model::SLOT_SHOP, [] { return std::unique_ptr<AbstractModel>(CSMShopModel::create()); });
        models->addFactory(Model::SLOT_MATCH, [] { return std::unique_ptr<AbstractModel>(MatchData::create()); });
        models->addFactory(Model::SLOT_WORD_LIST,
                           [] { return std::unique_ptr<AbstractModel>(WordListModel::create()); });
        models->addFactory(Model::SLOT_TILE_RACK,
                           [] { return std::unique_ptr<AbstractModel>(TileRackModel::create()); });
        // Time moves only when it is read: the first reading gives 1000, the second 2000. Stepping
        // frames changes it only as far as the code run by them reads the clock.
        engine::Clock::setSource([this] { return now += 1000; });
        match().matchId = "m200";
        match().lastStreak = 2;
        match().currentStreak = 3;
        match().moveCount = 3;
        match().locale = "en";
        board().getOpponent().userId = "1002";
    }
    ~GuessingTestRig()
    {
        // The models go first, while the shell, view and host still exist, as members are
        // destroyed only after this body. The clock source is dropped last, so anything that reads
        // the time during teardown still gets an answer; it must not stay, because it captures
        // this rig.
        Model::destroy();
        engine::Director::destroy();
        engine::Clock::setSource({});
    }

    static GameboardModel& board() { return *Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD); }
    static MatchData& match() { return *Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH); }
    static GameboardGuessingController& controller()
    {
        // The cast is unchecked, so it relies on the guess state being registered with a guessing
        // controller.
        return *static_cast<GameboardGuessingController*>(board().getController(GameboardModel::STATE_MATCH_GUESS));
    }

    // A drawing of `ticks` ticks (a stroke in between) with the meta as the drawing turn writes it.
    static std::vector<unsigned char> drawing(const std::string& word, double wordId = 100, double categoryId = 3,
                                              const std::string& locale = "en", int ticks = 120)
    {
        DrawingRecorder recorder;
        recorder.startRecording();
        // The meta data is recorded ahead of the first stroke. Only the category's name is fixed;
        // word, ids and locale come from the caller.
        recorder.recordMetaData("word", word);
        recorder.recordMetaData("wordId", wordId);
        recorder.recordMetaData("category", "Animals");
        recorder.recordMetaData("categoryId", categoryId);
        recorder.recordMetaData("locale", locale);
        // Pauses longer than the recorder writes are cut, so the time passes in short strokes.
        DrawingScript script(recorder);
        script.size(320, 400).down(10, 10);
        for (int done = 0; done < ticks; done += 50) {
            // Each round waits at most 50 ticks and the last takes the rest: 120 ticks give waits
            // of 50, 50 and 20, with moves to x = 10, 60 and 110. The remainder by 300 keeps x
            // under 310, inside the 320 wide canvas, however long the drawing is.
            script.wait(std::min(50, ticks - done)).move(float(10 + done % 300), 100);
        }
        script.up();
        return recorder.getDrawingForSubmit();
    }

    // Starts the guess of `track` as the routing does, with the screen on the controller and the
    // rack dealt; then taps the intro away when asked.
    GameboardGuessingController& startGuess(const std::vector<unsigned char>& track, bool tapIntro = true)
    {
        // Stored before the switch, so the track is already in the match when the mode starts.
        match().theirDrawingTrack = track;
        board().setState(GameboardModel::STATE_MATCH_GUESS, false);
        GameboardGuessingController& guessing = controller();
        guessing.setView(&view);
        // The word is read from the board only after the mode switch. The rack's locale is fixed
        // here and does not follow the one in the track.
        TileRackModel::shared()->generateLetterPool(board().word, TileRackModel::kRackSize, "en_us");
        if (tapIntro) {
            // Comes last, so that whatever the tap sets off finds the view and the rack in place.
            // Without it the test can look at the intro and post the tap itself.
            post(GameboardNotificationName::kTapToStart);
        }
        return guessing;
    }

    // The payload is untyped: its type has to be the one the observers of that name cast it to.
    static void post(const char* name, void* payload = nullptr)
    {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
    }
    // Taking the text by value gives a modifiable string to point at. The pointer is good only
    // until this call returns, so an observer that needs the text later must copy it.
    static void submitGuess(std::string text) { post(GameboardNotificationName::kSubmitGuess, &text); }
    static void tick(float seconds = 1.0f / 60, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            // Every frame gets the full step: tick(0.5f, 4) makes four updates of half a second,
            // two seconds in all. With zero frames nothing runs.
            engine::Director::sharedDirector()->getScheduler().update(seconds);
        }
    }

    // Built before the constructor's body runs, so the host is in place before the first model is
    // registered or looked up.
    RecordingBridge host;
    GuessingShell shell;
    GuessingViewLog view;
    std::int64_t now = 0;
};
