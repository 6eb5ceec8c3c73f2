// The three drawing controllers through the recording bridge: a match turn from the chosen word
// to the handed-back move, undo and redo, the saves and the offer to resume, free and daily
// drawing with their own ids and hand-backs, recycling, and the faults the turn must not make
// (sending twice, sending or saving an empty track, acting on a late answer).

#include "gameboard/GameboardDailyDrawController.h"
#include "gameboard/GameboardDrawingController.h"
#include "gameboard/GameboardFreeDrawController.h"

#include "GameboardTestDoubles.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "framework/FileManager.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IGameboardDrawingView.h"
#include "model/CSMShopModel.h"
#include "model/DailyDrawData.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "platform/engine/NotificationCenter.h"
#include "records/DrawingAutoRecovery.h"
#include "records/DrawingCommand.h"
#include "records/DrawingHistoryModel.h"
#include "records/DrawingParser.h"
#include "records/DrawingRecorder.h"
#include "support/DrawingScript.h"
#include "support/RecordingBridge.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
namespace name = GameboardNotificationName;

// The move count of 2 becomes part of the save's file name, and the streak of 4 turns up in the
// tracked actions. playbackSeen and guessComplete start out set so that the hand-back can be seen
// to reset them.
constexpr const char* kMatchJson = R"({"updateVersion":3,"creator":"1001","playerIds":["1001","1002"],
    "currentTurn":"1001","moveCount":2,"data":{"lastStreak":1,"currentStreak":4,"playbackSeen":1,
    "guessComplete":true,"isTutorial":false,"locale":"en"},"moves":[]})";

// The drawing screen as the controller sees it: every call written down.
class TestDrawingView : public IGameboardView, public IGameboardDrawingView {
public:
    void showGameInfo() override { calls.push_back("showGameInfo"); }
    void showSuccess() override {}
    void showFail() override {}
    void blockInteraction(bool) override { calls.push_back("blockInteraction"); }
    void unblockInteraction() override { calls.push_back("unblockInteraction"); }
    void processDrawingError() override { calls.push_back("processDrawingError"); }
    void processRemoteDrawingCommands(const std::vector<std::shared_ptr<DrawingCommand>>& commands, bool) override
    {
        // Copies the commands, so that the tests can count them after the controller has let go of
        // its own.
        for (const auto& command : commands) {
            replayed.push_back(*command);
        }
    }
    bool isDrawingBehind() override { return behind; }
    void updateScreenBuffer(int index) override { buffers.push_back(index); }
    int getScreenBufferIndex() override { return screenBuffer; }
    std::string saveDrawingBitmapToDisk() override { return "/tmp/quill-tmp/screenshot.jpg"; }
    void setDrawingInteractive(bool value) override { interactive.push_back(value); }
    void setToolCategory(int category) override { categories.push_back(category); }
    void showDrawingDoneAnimation() override { calls.push_back("showDrawingDoneAnimation"); }

    std::vector<std::string> calls;
    std::vector<DrawingCommand> replayed;
    std::vector<int> buffers;
    std::vector<bool> interactive;
    std::vector<int> categories;
    // A number no stroke uses when the view answers with it, so a history step holding 7 can only
    // have taken it from the view.
    int screenBuffer = 7;
    // While true, the canvas claims not to have caught up, and the controller has to hold back
    // replayed commands.
    bool behind = false;
};

int countOf(const std::vector<DrawingCommand>& commands, int type)
{
    int n = 0;
    for (const DrawingCommand& command : commands) {
        n += command.type == type ? 1 : 0;
    }
    return n;
}

// Every command of a track, read through the reader as the other device reads it.
std::vector<DrawingCommand> replay(const Bytes& track, DrawingParser& parser)
{
    // The caller supplies the parser because its validity and metadata are checked after the
    // commands have been read.
    parser.setData(track);
    std::vector<std::shared_ptr<DrawingCommand>> out;
    // Zero time has passed, yet with the last argument true the whole track comes out in this one
    // step; the stroke counts in the tests depend on that.
    parser.step(0, out, true);
    std::vector<DrawingCommand> commands;
    for (const auto& command : out) {
        commands.push_back(*command);
    }
    return commands;
}

// Tests drive the turn the way the game does: enter() a state, post the notifications of the
// screen, hand over strokes and run frames. What leaves the controller is then read from the
// host's recorded calls, the shell's hand-backs and the view's lists.
class DrawingTurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saves are looked up under the writable path, so it has to point at the scratch directory
        // before a state is entered.
        FileManager::setWritablePath(dir.prefix());
        host.answer("isOnline", 1);
        Model* models = Model::sharedModel();
        models->addFactory(Model::SLOT_MATCH, [] { return MatchData::create(); });
        models->addFactory(Model::SLOT_DRAWING_HISTORY, [] { return DrawingHistoryModel::create(); });
        models->addFactory(Model::SLOT_DAILY_DRAW, [] { return DailyDrawData::create(); });
        models->addFactory(Model::SLOT_SHOP, [] { return CSMShopModel::create(); });
        match().processMatchJSON(kMatchJson);
        // The JSON holds no id, and the id is needed both for the hand-back and for the name of
        // the save.
        match().matchId = "m400";
        model->setShell(&shell);
    }
    void TearDown() override
    {
        // The game goes before the shared models and the writable path: taking it down in the
        // middle of a turn writes a save, which still needs the match and the path.
        model.reset();
        Model::destroy();
        FileManager::setWritablePath("");
    }

    MatchData& match() { return *Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH); }
    DrawingHistoryModel& history() { return *Model::sharedModel()->get<DrawingHistoryModel>(Model::SLOT_DRAWING_HISTORY); }
    DailyDrawData& daily() { return *Model::sharedModel()->get<DailyDrawData>(Model::SLOT_DAILY_DRAW); }
    DrawingRecorder& recorder() { return *model->getDrawingRecorder(); }

    // Entering the state already looks for a save and may ask about it, so files and host answers
    // have to be ready before this call. The cast holds only for states run by a drawing
    // controller. Fetch the reference again after each change of state.
    GameboardDrawingController& enter(GameboardModel::State state)
    {
        model->setState(state, false);
        auto* controller = static_cast<GameboardDrawingController*>(model->getCurrentController());
        controller->setView(&view);
        return *controller;
    }
    void post(const char* notificationName, GameboardNotification* payload = nullptr)
    {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(notificationName, payload);
    }
    void chooseWord(int id, const std::string& word, const std::string& display, int categoryId)
    {
        // The notification carries a bare pointer to the word, so the word is a member of the
        // fixture and not a local of this function.
        chosen.id = id;
        chosen.word = word;
        chosen.displayWord = display;
        chosen.loaded = true;
        GameboardNotification notification;
        notification.data = &chosen;
        // A category of 0 stands for no category chosen; the track then has no category text.
        notification.categoryId = categoryId;
        post(name::kSelectWord, &notification);
    }
    // A stroke as the drawing area hands it over, with its screen's index on Pen Up.
    void stroke(GameboardDrawingController& controller, int n)
    {
        DrawingCommand down(DrawingCommandType::PEN_DOWN);
        down.x = 10.0f * n;
        down.y = 20;
        controller.processDrawingCommand(&down);
        DrawingCommand move(DrawingCommandType::MOVE_PEN);
        move.x = 10.0f * n + 30;
        move.y = 90;
        controller.processDrawingCommand(&move);
        DrawingCommand up(DrawingCommandType::PEN_UP);
        // The stroke's own number serves as its screen index, so the buffers the view is asked to
        // show after an undo or redo name the stroke directly.
        up.bufferIndex = n;
        controller.processDrawingCommand(&up);
    }
    // Writes a save file for `id`, `n` holding `strokes` strokes, a trash after the first
    // `trashAfter` (0 for none) and a second one after the first stroke.
    Bytes writeSave(const char* id, int n, const std::string& word, int wordId, int strokes, int trashAfter)
    {
        // Uses a recorder of its own, so the save does not touch the one of the turn under test.
        DrawingRecorder saved;
        DrawingScript draw(saved);
        saved.startRecording();
        saved.recordMetaData("word", word);
        saved.recordMetaData("wordId", static_cast<double>(wordId));
        for (int i = 0; i < strokes; ++i) {
            draw.down(5.0f + i, 5).move(50.0f + i, 60).up();
            // With five strokes and a trash after the third, trashes follow strokes 1 and 3, which
            // leaves 4 and 5 as the visible drawing. Two trashes show that the last one counts,
            // not the first.
            if (trashAfter > 0 && (i + 1 == trashAfter || i == 0)) {
                draw.type(DrawingCommandType::TRASH);
            }
        }
        const Bytes track = saved.getDrawingForSubmit();
        const std::string path = DrawingAutoRecovery::getPath(id, n);
        // The scratch directory expects a path relative to itself, so the prefix is cut off the
        // full save path.
        dir.write(path.substr(dir.prefix().size()), track);
        return track;
    }
    // Time passes for the controller only through these calls; drawing strokes and posting
    // notifications do not move its clocks.
    void runFrames(GameboardDrawingController& controller, int frames, float dt = 1.0f / 60)
    {
        for (int i = 0; i < frames; ++i) {
            controller.update(dt);
        }
    }

    // Declared before the game, and so destroyed after it: directory, host, shell and view are all
    // still there if the game's end reaches for them.
    ScratchDir dir;
    RecordingBridge host;
    TestShell shell;
    TestDrawingView view;
    std::unique_ptr<GameboardModel> model = GameboardModel::create();
    WordListItem chosen;
};

TEST_F(DrawingTurnTest, MatchTurnFromTheChosenWordToTheHandedBackMove)
{
    GameboardDrawingController& controller = enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    EXPECT_EQ(shell.screens.back(), std::make_pair(3, false));
    // A tap before the choice has to be ignored, or a track would begin without a word.
    post(name::kTapToStart);
    EXPECT_FALSE(recorder().isRecording()) << "no drawing before the word is chosen";

    chooseWord(12, "CAT", "Cat", 0);
    EXPECT_EQ(shell.screens.back(), std::make_pair(10, true));
    // The word itself is kept for the track, while the display form "Cat" goes into the text that
    // is shared.
    EXPECT_EQ(model->word, "CAT");
    EXPECT_EQ(host.last("setTrackingPage")->arguments[0], "matchdraw");
    post(name::kTapToStart);
    ASSERT_TRUE(recorder().isRecording());
    EXPECT_FALSE(controller.getPauseStatus());
    // The label is built from the action, the word's id 12 and the match's current streak 4.
    EXPECT_EQ(host.last("trackAction")->arguments[0], "start/12/4");

    for (int n = 1; n <= 3; ++n) {
        stroke(controller, n);
    }
    EXPECT_EQ(history().getUndoCount(), 3);
    post(name::kUndoDrawing);
    // Undoing stroke 3 shows the screen of stroke 2. The redo and second undo below give 3 and
    // then 2 again.
    EXPECT_EQ(view.buffers, std::vector<int>{2});
    EXPECT_EQ(host.last("trackAction")->arguments[0], "undo/12/4");
    post(name::kRedoDrawing);
    post(name::kUndoDrawing);
    EXPECT_EQ(view.buffers, (std::vector<int>{2, 3, 2}));

    // Submitted with the third stroke undone, so the hand-back can show whether undo reaches the
    // track as well as the canvas.
    post(name::kSubmitDrawing);
    ASSERT_EQ(shell.handBacks.size(), 1u);
    const TestShell::HandBack& move = shell.handBacks[0];
    EXPECT_EQ(move.kind, "submitAndShareMove");
    ASSERT_EQ(move.arguments.size(), 6u);
    EXPECT_EQ(move.arguments[0], "m400");
    EXPECT_EQ(move.arguments[1], "/tmp/quill-tmp/screenshot.jpg");
    EXPECT_EQ(move.arguments[2], R"({"type":"draw","wordId":12})");
    // The data for the next player starts with playbackSeen at 0 and guessComplete false, while
    // both streaks are passed on as they were. The tutorial flag is false and is left out.
    EXPECT_EQ(move.arguments[3],
              R"({"lastStreak":1,"currentStreak":4,"playbackSeen":0,"guessComplete":false,"locale":"en"})");
    const auto share = CSMJson::parseJsonStringWithRootObject(move.arguments[4]);
    // Finding the text at position 0 means that the argument starts with it. The value of the
    // interestingness is left open, and the line below asks only that there is one.
    EXPECT_EQ(move.arguments[4].rfind(R"({"word":"Cat","interestingness":")", 0), 0u) << move.arguments[4];
    EXPECT_FALSE(share->getString("interestingness").empty());
    EXPECT_EQ(move.arguments[5], "true");

    DrawingParser parser;
    const std::vector<DrawingCommand> commands = replay(move.track, parser);
    ASSERT_TRUE(parser.getIsValid());
    EXPECT_EQ(parser.getMetaString("word"), "CAT");
    EXPECT_EQ(parser.getMetaNumber("wordId"), 12);
    EXPECT_EQ(parser.getMetaString("category"), "") << "no category was chosen";
    EXPECT_EQ(countOf(commands, DrawingCommandType::PEN_DOWN), 2) << "the undone stroke is not sent";

    EXPECT_EQ(host.last("setWordDrawn")->arguments, std::vector<std::string>{"12"});
    EXPECT_EQ(host.last("setStringPropertyForCurrentUser")->arguments, (std::vector<std::string>{"lastWordDrawn", "CAT"}));
    EXPECT_EQ(host.last("incrementIntPropertyForCurrentUser")->arguments, (std::vector<std::string>{"totalDrawings", "1"}));
    // The name is made of the match id and the move count, so each move of a match has a save of
    // its own.
    EXPECT_EQ(host.last("deleteFromDiskAsync")->arguments[0], dir.prefix() + "ar-m400-2.bin");
    EXPECT_FALSE(controller.isActive());
    EXPECT_EQ(history().getUndoCount(), 0) << "the history goes with the turn";

    // A second submit, as a notification posted twice, sends nothing.
    const std::size_t calls = host.calls().size();
    post(name::kSubmitDrawing);
    // The direct call gets past the notification centre, so the controller itself has to refuse a
    // turn that has ended, whether or not it still listens.
    controller.onSubmitDrawing(nullptr);
    EXPECT_EQ(shell.handBacks.size(), 1u);
    EXPECT_EQ(host.calls().size(), calls);
}

TEST_F(DrawingTurnTest, UndoRightAfterTheFirstStrokeReturnsToTheEmptyCanvasAndTrack)
{
    GameboardDrawingController& controller = enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    chooseWord(12, "CAT", "Cat", 0);
    post(name::kTapToStart);
    // Holds a copy of the track as it is right after the start, before any stroke, to compare with
    // the length after the undo.
    const Bytes empty(recorder().getStream().getBuffer(), recorder().getStream().getBuffer() + recorder().getStream().getSize());
    stroke(controller, 1);
    controller.undo();
    // Index 0 is the empty canvas, the step the history starts with when the drawing begins.
    EXPECT_EQ(view.buffers, std::vector<int>{0});
    EXPECT_FALSE(recorder().hasDrawingContent());
    // Undo also cuts the recorded stream back to its length before the stroke; otherwise the
    // undone stroke would still be sent.
    EXPECT_EQ(recorder().getStream().getSize(), static_cast<int>(empty.size()));
    controller.undo();
    EXPECT_EQ(view.buffers, std::vector<int>{0}) << "nothing older to return to";

    // A trash is a step of its own, to a cleared canvas.
    stroke(controller, 2);
    DrawingCommand trash(DrawingCommandType::TRASH);
    controller.processDrawingCommand(&trash);
    EXPECT_EQ(history().getCurrentStep()->bufferIndex, -1);
    // Shows the screen of the current step again, here the cleared canvas at -1, without stepping
    // back to stroke 2 as undo would.
    controller.eraseLastStroke();
    EXPECT_EQ(view.buffers.back(), -1);
}

// The tap starts a recording, but without a stroke there is no content. Submitting then leads to
// the menu, and neither the shell nor the host receives a move.
TEST_F(DrawingTurnTest, AnEmptyMatchDrawingGoesBackToTheMenuWithoutAMove)
{
    enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    chooseWord(12, "CAT", "Cat", 0);
    post(name::kTapToStart);
    post(name::kSubmitDrawing);
    EXPECT_EQ(shell.returns, 1);
    EXPECT_TRUE(shell.handBacks.empty());
    EXPECT_EQ(host.count("submitMove"), 0u);
}

// Outside the tutorial the shell gets one hand-back that both submits and shares. Here the
// controller calls submitMove itself, with the last two texts empty, and then hands the shell the
// same track for sharing alone.
TEST_F(DrawingTurnTest, TheTutorialMatchSubmitsItselfThenSharesTheDrawing)
{
    match().isTutorial = true;
    GameboardDrawingController& controller = enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    chooseWord(12, "CAT", "Cat", 0);
    post(name::kTapToStart);
    stroke(controller, 1);
    post(name::kSubmitDrawing);
    const RecordedCall* submit = host.last("submitMove");
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->arguments[0], "m400");
    EXPECT_EQ(submit->arguments[1], R"({"type":"draw","wordId":12})");
    EXPECT_EQ(submit->arguments[3], "");
    EXPECT_EQ(submit->arguments[4], "");
    ASSERT_EQ(shell.handBacks.size(), 1u);
    EXPECT_EQ(shell.handBacks[0].kind, "shareMedia");
    EXPECT_EQ(shell.handBacks[0].arguments[0], "Cat");
    // Both must carry the same bytes, so that the shared drawing is the one that was submitted.
    EXPECT_EQ(shell.handBacks[0].track, submit->bytes);
}

TEST_F(DrawingTurnTest, ATrackThatCannotBePackedIsNeitherSentNorSaved)
{
    GameboardDrawingController& controller = enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    // A word of 70000 characters goes into the track's metadata and makes packing fail, which
    // shows as an empty result from getDrawingForSubmit(). The recorder still has content, so this
    // differs from an empty drawing and must not end in the menu.
    chooseWord(12, std::string(70000, 'W'), "", 0);
    post(name::kTapToStart);
    stroke(controller, 1);
    ASSERT_TRUE(recorder().getDrawingForSubmit().empty());

    // Ten seconds are past the eight of the periodic save, and the background adds a second
    // occasion to save. Neither may write, as an empty track would replace a good file.
    runFrames(controller, 10, 1.0f);
    post(engine::kEventComeToBackground);
    EXPECT_EQ(host.count("writeDataToDiskAsync"), 0u);

    // A failed submit tells the player and leaves the turn as it was, so the strokes are still
    // there and can be changed or sent again.
    post(name::kSubmitDrawing);
    EXPECT_TRUE(shell.handBacks.empty());
    EXPECT_EQ(host.count("showError"), 1u);
    EXPECT_EQ(host.last("playSound")->arguments[0], "error_sound.caf");
    EXPECT_TRUE(controller.isActive()) << "the drawing stays";
    EXPECT_TRUE(recorder().hasDrawingContent());
    EXPECT_EQ(host.count("deleteFromDiskAsync"), 0u) << "the last good save stays too";
}

TEST_F(DrawingTurnTest, SavesEveryEightSecondsAndAtOnceOnGoingToTheBackground)
{
    GameboardDrawingController& controller = enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    post(engine::kEventComeToBackground);
    // Twenty seconds without a drawing would be enough for two periodic saves if the clock did not
    // depend on the recording.
    runFrames(controller, 20, 1.0f);
    EXPECT_EQ(host.count("writeDataToDiskAsync"), 0u) << "nothing is saved before the drawing starts";

    chooseWord(12, "CAT", "Cat", 0);
    post(name::kTapToStart);
    stroke(controller, 1);
    // 53 frames of 0.15 s make 7.95 s, just short of the eight; the next frame brings 8.1 s and
    // the save.
    runFrames(controller, 53, 0.15f);
    EXPECT_EQ(host.count("writeDataToDiskAsync"), 0u);
    runFrames(controller, 1, 0.15f);
    ASSERT_EQ(host.count("writeDataToDiskAsync"), 1u);
    EXPECT_EQ(host.last("writeDataToDiskAsync")->arguments[0], dir.prefix() + "ar-m400-2.bin");
    // The save has the same packed form as a submitted track, which is why the same reader can
    // resume it.
    EXPECT_EQ(host.last("writeDataToDiskAsync")->bytes, recorder().getDrawingForSubmit());

    stroke(controller, 2);
    // Comes long before the next eight seconds are up, so this write can only be due to the
    // background.
    post(engine::kEventComeToBackground);
    ASSERT_EQ(host.count("writeDataToDiskAsync"), 2u);
    DrawingParser parser;
    EXPECT_EQ(countOf(replay(host.last("writeDataToDiskAsync")->bytes, parser), DrawingCommandType::PEN_DOWN), 2)
        << "the stroke since the last save is in the background save";

    // A pause stops the clock of the save; twenty more seconds of frames pass without a write.
    controller.setPause(true);
    runFrames(controller, 20, 1.0f);
    EXPECT_EQ(host.count("writeDataToDiskAsync"), 2u) << "a paused turn keeps its clock";
}

// A periodic save of a long drawing is compressed over the following frames; going to the
// background writes the drawing at once instead, and the end of the turn drops it.
TEST_F(DrawingTurnTest, APeriodicSaveInFlightGivesWayToTheBackgroundSaveAndTheEndOfTheTurn)
{
    // The first pass sends the game to the background while the save is being compressed, and the
    // second ends the turn at that point.
    for (const bool ending : {false, true}) {
        GameboardDrawingController& controller = enter(GameboardModel::STATE_FREE_DRAW);
        post(name::kTapToStart);
        // The track has to be long enough for its compression to take more than a few frames.
        // Scattered points keep the strokes from repeating one another. No frame runs in this
        // loop, so the save's clock has not moved yet.
        for (int n = 0; recorder().getStream().getSize() < 40 * 1024; ++n) {
            DrawingCommand down(DrawingCommandType::PEN_DOWN);
            down.x = static_cast<float>(n % 300);
            down.y = 20;
            controller.processDrawingCommand(&down);
            for (int step = 0; step < 60; ++step) {
                DrawingCommand move(DrawingCommandType::MOVE_PEN);
                move.x = static_cast<float>((n * 7 + step * 13) % 320);
                move.y = static_cast<float>((n * 3 + step * 11) % 480);
                controller.processDrawingCommand(&move);
            }
            DrawingCommand up(DrawingCommandType::PEN_UP);
            up.bufferIndex = 1;
            controller.processDrawingCommand(&up);
        }
        host.clearCalls();
        // 482 frames of 1/60 s are about 8.03 s, just enough for the periodic save to begin but
        // not to finish.
        runFrames(controller, 8 * 60 + 2);
        EXPECT_EQ(host.count("writeDataToDiskAsync"), 0u) << "the save is still being compressed";
        stroke(controller, 1);

        if (ending) {
            post(name::kSubmitDrawing);
            // The turn deletes its save when it ends. If the compression went on, its write would
            // arrive after the deletion and bring back a drawing that was already handed over.
            ASSERT_EQ(host.count("deleteFromDiskAsync"), 1u);
        } else {
            post(engine::kEventComeToBackground);
            ASSERT_EQ(host.count("writeDataToDiskAsync"), 1u);
            EXPECT_EQ(host.last("writeDataToDiskAsync")->bytes, recorder().getDrawingForSubmit())
                << "the background save holds the stroke drawn after the periodic one began";
        }
        // A further second of frames gives the earlier save time to arrive if it was not dropped.
        runFrames(controller, 60);
        EXPECT_EQ(host.count("writeDataToDiskAsync"), ending ? 0u : 1u) << "nothing lands after it";
        // Leaves the state, so that the next pass enters free drawing anew with an empty track.
        model->setState(GameboardModel::STATE_NONE, false);
    }
}

TEST_F(DrawingTurnTest, TheGameTakenDownMidTurnSavesAndKeepsTheDrawing)
{
    GameboardDrawingController& controller = enter(GameboardModel::STATE_FREE_DRAW);
    post(name::kTapToStart);
    stroke(controller, 1);
    host.clearCalls();
    // Destroys the game without a submit or an end() from the test. The turn has to write its
    // drawing on the way out, so that it can be offered next time.
    model.reset();
    ASSERT_EQ(host.count("writeDataToDiskAsync"), 1u);
    EXPECT_EQ(host.last("writeDataToDiskAsync")->arguments[0], dir.prefix() + "ar-freedraw-0.bin");
    EXPECT_EQ(host.count("deleteFromDiskAsync"), 0u) << "an interruption is not the end of the turn";
}

TEST_F(DrawingTurnTest, ASavedMatchDrawingIsOfferedAndReplayedAfterItsLastTrash)
{
    // Written before entering, because the offer is made on entry. Five strokes with trashes after
    // the first and the third leave strokes 4 and 5 visible.
    writeSave("m400", 2, "CAT", 12, 5, 3);
    GameboardDrawingController& controller = enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    const RecordedCall* question = host.last("showConfirmation");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(host.last("formatLocalizedStringWithName")->arguments,
              (std::vector<std::string>{"Game", "AUTORECOVERY_TITLE", "drawingWord", "CAT"}));
    EXPECT_EQ(question->arguments[1], "");

    // Accepting skips the choice of a word: the drawing screen opens with the word and id read
    // from the save. The replay itself waits for the tap to start.
    ASSERT_TRUE(host.respond("showConfirmation", R"({"confirmed":true})"));
    EXPECT_EQ(shell.screens.back(), std::make_pair(10, true));
    EXPECT_EQ(model->word, "CAT");
    EXPECT_EQ(model->currentWord.id, 12);
    EXPECT_EQ(history().getUndoCount(), 0);

    post(name::kTapToStart);
    // The player cannot draw while the replay runs, so new strokes cannot get in between the old
    // ones. Drawing is allowed again when it is over.
    EXPECT_EQ(view.interactive, std::vector<bool>{false});
    EXPECT_TRUE(controller.isReplaying());
    // The recorder holds only part of the drawing now. Saving it would overwrite the complete file
    // with the part.
    post(engine::kEventComeToBackground);
    EXPECT_EQ(host.count("writeDataToDiskAsync"), 0u) << "a half-replayed drawing never replaces the save";
    post(name::kSubmitDrawing);
    EXPECT_TRUE(shell.handBacks.empty()) << "nothing is sent during the replay";
    view.behind = true;
    // With the canvas behind, a hundred frames pass without a command reaching the view. The
    // replay is held back, not given up.
    runFrames(controller, 100);
    EXPECT_TRUE(controller.isReplaying());
    EXPECT_TRUE(view.replayed.empty()) << "the saved drawing waits while the canvas is behind";
    view.behind = false;

    // Ten seconds of frames, more than the two remaining strokes need.
    runFrames(controller, 600);
    ASSERT_FALSE(controller.isReplaying());
    EXPECT_EQ(view.interactive, (std::vector<bool>{false, true}));
    EXPECT_EQ(countOf(view.replayed, DrawingCommandType::PEN_DOWN), 2) << "strokes 4 and 5 follow the last trash";
    EXPECT_EQ(countOf(view.replayed, DrawingCommandType::TRASH), 0);
    // The replay becomes one step in the history, and the step holds the screen index the view
    // reports, 7 here.
    EXPECT_EQ(history().getCurrentStep()->bufferIndex, 7);

    stroke(controller, 9);
    post(name::kSubmitDrawing);
    ASSERT_EQ(shell.handBacks.size(), 1u);
    DrawingParser parser;
    // Two replayed strokes and the new one make three, so the commands of the replay were recorded
    // as well as shown.
    EXPECT_EQ(countOf(replay(shell.handBacks[0].track, parser), DrawingCommandType::PEN_DOWN), 3)
        << "the replayed strokes start the new recording";
}

TEST_F(DrawingTurnTest, DecliningDropsTheOfferButKeepsTheFileUntilTheTurnEnds)
{
    writeSave("m400", 2, "CAT", 12, 2, 0);
    GameboardDrawingController& controller = enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    // After a refusal the word selection stays open, and the parser for the save is let go so that
    // the next tap starts an empty drawing.
    ASSERT_TRUE(host.respond("showConfirmation", R"({"confirmed":false})"));
    EXPECT_FALSE(controller.hasRecoveryParser());
    EXPECT_EQ(shell.screens.back(), std::make_pair(3, false));
    EXPECT_EQ(host.count("deleteFromDiskAsync"), 0u);
    chooseWord(15, "DOG", "Dog", 0);
    post(name::kTapToStart);
    EXPECT_FALSE(controller.isReplaying());
    EXPECT_EQ(history().getUndoCount(), 0);
    EXPECT_TRUE(view.replayed.empty());
    // The first deletion comes with the end of the turn. Until then a game that is cut short still
    // has the old file.
    controller.end();
    EXPECT_EQ(host.count("deleteFromDiskAsync"), 1u);
}

TEST_F(DrawingTurnTest, LateAnswersActOnlyForTheTurnThatAsked)
{
    writeSave("m400", 2, "CAT", 12, 2, 0);
    GameboardDrawingController& controller = enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    controller.end();
    // The host still delivers the answer, so the callback does run; it has to notice for itself
    // that its turn is over.
    ASSERT_TRUE(host.respond("showConfirmation", R"({"confirmed":true})"));
    EXPECT_EQ(shell.screens.back(), std::make_pair(3, false)) << "an answer after the end does nothing";

    // The question of an earlier turn is not this turn's, even for the same match.
    enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    // Answers the first turn's question by its callback id. Match and save are the same as in the
    // new turn, so comparing match ids would not be enough to turn the answer away.
    const int32_t firstQuestion = host.callsOf("showConfirmation")[0].callbackId;
    flarion::callbackRegistry().execute(firstQuestion, R"({"confirmed":true})");
    EXPECT_EQ(shell.screens.back(), std::make_pair(3, false));

    // A recycle pick arriving after the player moved to another match submits nothing.
    post(name::kShowRecycle);
    match().matchId = "m200";
    // The track is a valid drawing with a word, so nothing but the changed match can be the reason
    // that no move goes out and nothing is paid.
    host.answerTrack("trk/old", writeSave("x", 0, "CAT", 12, 1, 0));
    ASSERT_TRUE(host.respond("chooseRecycleDrawing", R"({"drawingTrack":"trk/old"})"));
    EXPECT_EQ(host.count("submitMove"), 0u);
    EXPECT_EQ(host.count("acquireProduct"), 0u);
}

// Each rejected pick has one thing wrong with it, and the last case passes. The order matters to
// the player: the drawing has to be downloaded and checked before the product is paid for or the
// move is sent.
TEST_F(DrawingTurnTest, RecyclingSendsOnlyAValidEarlierDrawingWithAWord)
{
    // The price of 2 in hard currency comes back below in the tracked label "stars_used///2".
    host.answer("getShopProducts", {"-1", "102", "false"},
                R"([{"key":"recycle_drawing","categoryId":102,"order":1,"acquirePrice":{"soft":0,"hard":2}}])");
    host.answer("getLocalizedString", {"Game", "RECYCLE_SENT"}, "Sent!");
    host.answerTrack("trk/good", writeSave("x", 0, "CAT", 12, 2, 0));
    // Has the word's text but the id 0, which counts as no word. "trk/missing" in the table has no
    // answer here, and that is what makes its download fail.
    host.answerTrack("trk/noword", writeSave("x", 0, "CAT", 0, 2, 0));
    host.answerTrack("trk/empty", Bytes());
    host.answerTrack("trk/junk", Bytes{0x1f, 0x8b, 0x08, 0x00, 0x01});
    struct Case {
        const char* what;
        const char* answer;
        bool sent;
    };
    const Case cases[] = {
        {"a download that fails", R"({"drawingTrack":"trk/missing"})", false},
        {"an empty track", R"({"drawingTrack":"trk/empty"})", false},
        {"a track that is not valid", R"({"drawingTrack":"trk/junk"})", false},
        {"a track without a word", R"({"drawingTrack":"trk/noword"})", false},
        {"no pick", R"({})", false},
        {"a valid drawing", R"({"drawingTrack":"trk/good"})", true},
    };
    for (const Case& c : cases) {
        // Clears the calls and hand-backs for each case, so that the counts below start from zero.
        host.clearCalls();
        shell.handBacks.clear();
        enter(GameboardModel::STATE_MATCH_WORD_SELECT);
        post(name::kShowRecycle);
        EXPECT_EQ(host.last("playSound")->arguments[0], "tap_button.caf") << c.what;
        ASSERT_TRUE(host.respond("chooseRecycleDrawing", c.answer)) << c.what;
        EXPECT_EQ(host.count("submitMove"), c.sent ? 1u : 0u) << c.what;
        // Payment and move go together: a pick that cannot be sent costs nothing.
        EXPECT_EQ(host.count("acquireProduct"), c.sent ? 1u : 0u) << c.what;
        if (!c.sent) {
            EXPECT_EQ(host.count("statusShow"), 0u) << c.what;
            EXPECT_EQ(host.count("incrementIntPropertyForCurrentUser"), 0u) << c.what;
            // An answer without a track means that nothing was picked. It ends quietly, whereas a
            // picked drawing that cannot be used shows an error and plays its sound.
            const bool picked = std::string(c.answer) != "{}";
            EXPECT_EQ(host.count("showError"), picked ? 1u : 0u) << c.what;
            if (picked) {
                EXPECT_EQ(host.last("playSound")->arguments[0], "error_sound.caf") << c.what;
            }
            EXPECT_TRUE(shell.handBacks.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(host.last("acquireProduct")->arguments[0], "recycle_drawing");
        EXPECT_EQ(host.last("trackAction")->arguments, (std::vector<std::string>{"stars_used///2", "1"}));
        const RecordedCall* submit = host.last("submitMove");
        EXPECT_EQ(submit->arguments[1], R"({"type":"draw","wordId":12})");
        EXPECT_EQ(submit->arguments[4], R"({"recycled":true,"skipFreeDrawOnFailure":true})");
        // The match keeps the very track that was submitted.
        EXPECT_EQ(submit->bytes, match().recycledDrawingTrack);
        EXPECT_EQ(host.last("statusShow")->arguments[1], "Sent!");
        ASSERT_EQ(shell.handBacks.size(), 1u);
        EXPECT_EQ(shell.handBacks[0].kind, "showInterstitial");
        EXPECT_EQ(shell.handBacks[0].arguments[0], "recycledDrawing");
    }
    EXPECT_EQ(host.count("showError"), 0u) << "the valid case showed no error";

    host.clearCalls();
    // Offline the list of earlier drawings is not opened at all; the player hears the error sound
    // and is told that recycling is not available.
    host.answer("isOnline", 0);
    enter(GameboardModel::STATE_MATCH_WORD_SELECT);
    post(name::kShowRecycle);
    EXPECT_EQ(host.count("chooseRecycleDrawing"), 0u);
    EXPECT_EQ(host.last("getLocalizedString")->arguments, (std::vector<std::string>{"Game", "RECYCLE_UNAVAILABLE"}));
    EXPECT_EQ(host.last("playSound")->arguments[0], "error_sound.caf");
}

TEST_F(DrawingTurnTest, FreeDrawSharesWithOrWithoutAWord)
{
    for (bool withWord : {false, true}) {
        shell.handBacks.clear();
        host.clearCalls();
        // Leaves the state first, so the second pass enters free drawing as a new turn.
        model->setState(GameboardModel::STATE_NONE, false);
        GameboardDrawingController& controller = enter(GameboardModel::STATE_FREE_DRAW);
        if (withWord) {
            // Free drawing has no word selection to go through here, so the word is put straight
            // into the game.
            model->currentWord.id = 15;
            model->currentWord.word = "DOG";
            model->currentWord.displayWord = "Dog";
            model->currentWord.loaded = true;
        }
        EXPECT_EQ(shell.screens.back().first, 14);
        // Pixel drawing starts with tool category 21 and is named in the tracked label in place of
        // a word and a streak.
        model->setDrawingMode(DrawingModeID::FREEDRAW_PIXEL);
        post(name::kTapToStart);
        EXPECT_EQ(view.categories.back(), 21);
        EXPECT_EQ(host.last("trackAction")->arguments[0], "start/pixel");
        stroke(controller, 1);
        post(name::kSubmitDrawing);
        ASSERT_EQ(shell.handBacks.size(), 1u);
        const TestShell::HandBack& share = shell.handBacks[0];
        EXPECT_EQ(share.kind, "shareMedia");
        EXPECT_EQ(share.arguments[0], withWord ? "Dog" : "");
        EXPECT_EQ(share.arguments[1], "media");
        // Without a word the key is missing from the shared text altogether, not present with an
        // empty value.
        EXPECT_EQ(CSMJson::parseJsonStringWithRootObject(share.arguments[3])->getIsValidKey("word"), withWord);
        DrawingParser parser;
        replay(share.track, parser);
        ASSERT_TRUE(parser.getIsValid());
        EXPECT_EQ(parser.getMetaString("word"), withWord ? "DOG" : "");
        EXPECT_EQ(host.last("incrementIntPropertyForCurrentUser")->arguments,
                  (std::vector<std::string>{"totalFreeDrawsSent", "1"}));
        // Free drawing has no match to name its save after, so the file uses a fixed id and the
        // number 0.
        EXPECT_EQ(host.last("deleteFromDiskAsync")->arguments[0], dir.prefix() + "ar-freedraw-0.bin");
        EXPECT_EQ(model->getDrawingMode(), DrawingModeID::GAME) << "the end restores the game's drawing mode";
    }
}

TEST_F(DrawingTurnTest, FreeDrawResumesItsOwnSave)
{
    host.answer("getLocalizedString", {"Game", "AUTORECOVERY_FREEDRAW_TITLE"}, "Go on with your drawing?");
    host.answer("getLocalizedString", {"Game", "COMMON_RESUME"}, "Resume");
    host.answer("getLocalizedString", {"Game", "COMMON_START_OVER"}, "Start over");
    // The save has an empty word and the id 0. Free drawing offers it all the same, with a title
    // that mentions no word.
    writeSave("freedraw", 0, "", 0, 3, 0);
    GameboardDrawingController& controller = enter(GameboardModel::STATE_FREE_DRAW);
    ASSERT_NE(host.last("showConfirmation"), nullptr);
    // The texts come in this order: the question, the button to go on and the button to start
    // over.
    EXPECT_EQ(host.last("showConfirmation")->arguments,
              (std::vector<std::string>{"true", "Go on with your drawing?", "Resume", "Start over"}));
    ASSERT_TRUE(host.respond("showConfirmation", R"({"confirmed":true})"));
    post(name::kTapToStart);
    runFrames(controller, 600);
    EXPECT_EQ(countOf(view.replayed, DrawingCommandType::PEN_DOWN), 3);
    EXPECT_EQ(history().getUndoCount(), 1) << "the first step, then the replayed drawing";
}

TEST_F(DrawingTurnTest, DailyDrawGrantsTheRewardOnceAfterItsAnimation)
{
    // The streak is 2 before this drawing and 3 with it, so the entry of order 3 applies: 3 in
    // hard currency. The one of order 1 would have given 50 in soft currency.
    host.answer("getShopProducts", {"-1", "101", "false"},
                R"([{"key":"d1","order":1,"acquireReward":{"soft":50,"hard":0}},
                    {"key":"d3","order":3,"acquireReward":{"soft":0,"hard":3}}])");
    host.answer("getRuntimeModelIntForKey", {"values.inkLimit.dailyDraw"}, 100);
    daily().processJSON(R"({"streak":2,"word":"HOUSE","body":"Draw your dream house"})");
    GameboardDrawingController& controller = enter(GameboardModel::STATE_DAILY_DRAW);
    EXPECT_EQ(shell.screens.back().first, 15);
    post(name::kTapToStart);
    EXPECT_EQ(host.last("setStringPropertyForCurrentUser")->arguments, (std::vector<std::string>{"lastWordDrawn", "HOUSE"}));
    EXPECT_EQ(host.last("trackAction")->arguments[0], "start//2");
    stroke(controller, 1);
    // The limit of 100 is in units of 1024 bytes and is doubled for the daily drawing, so the
    // share used is the stream's size divided by 204800.
    const float limit = static_cast<float>(recorder().getStream().getSize()) / (2 * 100 * 1024);
    EXPECT_FLOAT_EQ(recorder().getUsagePercentage(), limit) << "the daily drawing has twice its ink";

    post(name::kSubmitDrawing);
    // The repeated submit must not play the animation a second time or start another hand-back.
    post(name::kSubmitDrawing);
    EXPECT_EQ(view.calls, std::vector<std::string>{"showDrawingDoneAnimation"});
    EXPECT_TRUE(shell.handBacks.empty()) << "the hand-back waits for the animation";
    // Reward, streak and hand-back wait for this notification. Posting it twice checks that the
    // reward is given once.
    post(name::kTurnTransitionComplete);
    post(name::kTurnTransitionComplete);
    EXPECT_EQ(host.callsOf("grantCurrentUserCurrency").size(), 1u);
    // The last text names the grant by the word and the streak as it was before the drawing, 2,
    // while the streak itself has moved on to 3.
    EXPECT_EQ(host.last("grantCurrentUserCurrency")->arguments, (std::vector<std::string>{"hard", "3", "daily_draw/HOUSE/2"}));
    EXPECT_EQ(daily().streak, 3);
    EXPECT_EQ(host.count("completeDailyDraw"), 1u);
    ASSERT_EQ(shell.handBacks.size(), 1u);
    EXPECT_EQ(shell.handBacks[0].arguments[0], "HOUSE");
    EXPECT_EQ(shell.handBacks[0].arguments[3].rfind(R"({"interestingness":)", 0), 0u);
    DrawingParser parser;
    replay(shell.handBacks[0].track, parser);
    EXPECT_EQ(parser.getMetaString("word"), "HOUSE");
    EXPECT_EQ(host.last("deleteFromDiskAsync")->arguments[0], dir.prefix() + "ar-dailydraw-0.bin");
}

TEST_F(DrawingTurnTest, ADailySaveOfAnotherDaysWordIsDeletedNotOffered)
{
    daily().processJSON(R"({"streak":2,"word":"HOUSE"})");
    // The save for BOAT does not match today's word, so it is deleted on entry without a question.
    // The one for HOUSE is offered and its file stays.
    for (const char* word : {"BOAT", "HOUSE"}) {
        host.clearCalls();
        writeSave("dailydraw", 0, word, 0, 2, 0);
        GameboardDrawingController& controller = enter(GameboardModel::STATE_DAILY_DRAW);
        const bool today = std::string(word) == "HOUSE";
        EXPECT_EQ(host.count("showConfirmation"), today ? 1u : 0u) << word;
        EXPECT_EQ(host.count("deleteFromDiskAsync"), today ? 0u : 1u) << word;
        EXPECT_EQ(controller.hasRecoveryParser(), today) << word;
        // Comes after the counts, because ending the turn deletes the save as well and would blur
        // the difference between the two words.
        controller.end();
    }
}

} // namespace
