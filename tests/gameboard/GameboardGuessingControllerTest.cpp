// A match guess from the received drawing to the submitted move: playback pace, recording,
// checking the guess, passing, letter reveals, the results and the peer's hostile drawings.

#include "gameboard/GameboardGuessingController.h"

#include "GuessingTestRig.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "records/DrawingParser.h"
#include "records/GuessingCommand.h"
#include "records/GuessingParser.h"
#include "records/GuessingRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace name = GameboardNotificationName;
using Board = GameboardModel;

// The kinds of the commands of a guessing track, in order.
std::vector<int> commandKinds(const std::vector<unsigned char>& track, GuessingParser& parser)
{
    // The caller passes the parser in so that it can still read the track's metadata after the
    // commands have been consumed.
    parser.setData(track);
    std::vector<std::shared_ptr<GuessingCommand>> commands;
    // The limit of 100 reads ends the loop even for a track that never reports its end; commands
    // beyond it would be left out of the result.
    for (int i = 0; i < 100 && parser.getIsPlaying(); ++i) {
        parser.readNextCommand(commands);
    }
    std::vector<int> kinds;
    for (const auto& command : commands) {
        kinds.push_back(command->kind);
    }
    return kinds;
}

class GuessingControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.host.answer("getWordListPath", {"en"}, QUILL_WORDS_EN_DB);
        // Each text is answered with its own key behind "Game/", so a test can tell that a text
        // was looked up in the host's table and which key was used.
        for (const char* key : {"GUESSINGMODE_PASS_ALERT", "GUESSINGMODE_PASS_BUTTON", "COMMON_CANCEL",
                                "DAILYGUESS_QUIT_ALERT", "COMMON_BACK", "ERROR_DRAWINGDATA_INVALID"}) {
            rig.host.answer("getLocalizedString", {"Game", key}, std::string("Game/") + key);
        }
    }

    GuessingTestRig rig;
};

TEST_F(GuessingControllerTest, StartShowsTheGuessingScreenPausedBehindTheIntroWithTheDrawingsWord)
{
    // Passing false leaves the intro up, so the controller is still paused; without it startGuess
    // gets past the intro and play begins.
    GameboardGuessingController& guessing = rig.startGuess(GuessingTestRig::drawing("CAT"), false);

    EXPECT_EQ(rig.shell.screens, std::vector<int>{11});
    EXPECT_TRUE(guessing.getPauseStatus());
    EXPECT_EQ(rig.board().word, "CAT");
    EXPECT_EQ(rig.board().category, "Animals");
    EXPECT_EQ(rig.board().categoryId, 3);
    EXPECT_TRUE(rig.board().currentWord.loaded);
    ASSERT_NE(rig.host.last("setStringPropertyForCurrentUser"), nullptr);
    // The word is stored for the user when the drawing is opened, before any guess is made.
    EXPECT_EQ(rig.host.last("setStringPropertyForCurrentUser")->arguments,
              (std::vector<std::string>{"lastWordGuessed", "CAT"}));
    EXPECT_EQ(rig.host.count("getShopProducts"), 1u) << "the reveal prices are read at the start";

    // A whole second passes here, which would be ample for the first commands to reach the view if
    // the intro did not hold the playback.
    GuessingTestRig::tick(0.1f, 10);
    EXPECT_TRUE(rig.view.drawn.empty()) << "nothing plays behind the intro";
    EXPECT_FALSE(rig.board().getGuessingRecorder()->isRecording());
}

TEST_F(GuessingControllerTest, TheIntroStartsRecordingWithTheWordAndTheDealtTiles)
{
    GameboardGuessingController& guessing = rig.startGuess(GuessingTestRig::drawing("CAT"));
    EXPECT_FALSE(guessing.getPauseStatus());
    EXPECT_TRUE(rig.board().getGuessingRecorder()->isRecording());
    EXPECT_EQ(rig.host.last("trackAction")->arguments[0], "start/100/3");

    // The move is made after recording has begun, so it must be the one command in the track;
    // dealing the tiles is kept as metadata and adds no command.
    GuessingCommand move(GuessingCommandType::MOVE_TILES);
    move.from = 5;
    move.to = 0;
    guessing.processGuessingCommand(&move);
    GuessingParser parser;
    const std::vector<int> kinds = commandKinds(rig.board().getGuessingRecorder()->getGuessForSubmit(), parser);
    EXPECT_EQ(parser.getMetaString("word"), "CAT");
    EXPECT_EQ(parser.getMetaNumber("wordId"), 100);
    // The tiles are stored as they were dealt, all thirteen, so the recorded moves can be replayed
    // from the same starting rack.
    EXPECT_EQ(parser.getMetaString("tiles"), TileRackModel::shared()->getTiles());
    EXPECT_EQ(parser.getMetaString("tiles").size(), 13u);
    EXPECT_EQ(kinds, std::vector<int>{GuessingCommandType::MOVE_TILES});
}

TEST_F(GuessingControllerTest, PlaybackSpeedIsTheDrawingsLengthOverEightSecondsWithinTwoToSix)
{
    struct {
        int ticks;
        // One tick is 16 ms. 1250 ticks are 20 s, and 20 / 8 gives 2.5. 5000 ticks are 80 s and
        // would give 10, which is cut to 6. 500 ticks are 8 s and would give 1, which is raised to
        // 2, as is an empty drawing's 0.
        float speed;
    } const rows[] = {{1250, 2.5f}, {5000, 6.0f}, {500, 2.0f}, {0, 2.0f}};
    for (const auto& row : rows) {
        GameboardGuessingController& guessing = rig.startGuess(GuessingTestRig::drawing("CAT", 100, 3, "en", row.ticks));
        EXPECT_NEAR(guessing.getPlaybackSpeed(), row.speed, 0.03f) << row.ticks << " ticks";
        // Fast play replaces the pace while it is on, so the value worked out at the start has to
        // be kept somewhere for turning it off again.
        guessing.setFastPlay(true);
        EXPECT_TRUE(guessing.getFastPlay());
        guessing.setFastPlay(false);
        EXPECT_NEAR(guessing.getPlaybackSpeed(), row.speed, 0.03f) << "turning fast play off restores the pace";
    }
}

TEST_F(GuessingControllerTest, TheDrawingPlaysAtItsPaceAndTheRecorderKeepsTime)
{
    // 600 ticks are 9.6 s, and 9.6 / 8 is 1.2, so the lower limit of 2 applies. Thirty frames then
    // play about 1 s of the drawing, and the 300 after them another 10 s, which takes it past its
    // end.
    rig.startGuess(GuessingTestRig::drawing("CAT", 100, 3, "en", 600));
    GuessingTestRig::tick(1.0f / 60, 30);
    ASSERT_FALSE(rig.view.drawn.empty());
    EXPECT_EQ(rig.view.drawn.front(), DrawingCommandType::SET_SIZE);
    EXPECT_EQ(std::count(rig.view.drawn.begin(), rig.view.drawn.end(), DrawingCommandType::END_OF_DRAWING), 0)
        << "half a second at speed 2 is not the end of a 9.6 s drawing";
    EXPECT_FALSE(rig.view.lastInstant);
    GuessingTestRig::tick(1.0f / 60, 300);
    EXPECT_EQ(std::count(rig.view.drawn.begin(), rig.view.drawn.end(), DrawingCommandType::END_OF_DRAWING), 1);
}

// The same track is played twice, once freely and once with the canvas held behind for a while,
// and the two lists of drawn commands must be equal. A command that is lost, repeated or reordered
// by the hold makes them differ.
TEST_F(GuessingControllerTest, WhileTheCanvasIsBehindTheDrawingWaitsThenGoesOnAsIfNeverHeld)
{
    const std::vector<unsigned char> track = GuessingTestRig::drawing("CAT", 100, 3, "en", 600);
    rig.startGuess(track);
    // 400 frames at speed 2 cover about 13.3 s, more than the 9.6 s of the drawing, so this list
    // is complete.
    GuessingTestRig::tick(1.0f / 60, 400);
    const std::vector<int> unheld = rig.view.drawn;
    ASSERT_EQ(std::count(unheld.begin(), unheld.end(), DrawingCommandType::END_OF_DRAWING), 1);

    rig.view.drawn.clear();
    GameboardGuessingController& guessing = rig.startGuess(track);
    GuessingTestRig::tick(1.0f / 60, 30);
    const std::vector<int> before = rig.view.drawn;
    const double at = guessing.getDrawingParser().getPlaybackTimeInMS();
    // The hold is tried against both ways of advancing: 60 frames at the normal pace, which would
    // otherwise play 2 s of drawing, and then ten frames of fast play.
    rig.view.behind = true;
    GuessingTestRig::tick(1.0f / 60, 60);
    guessing.setFastPlay(true);
    GuessingTestRig::tick(1.0f / 60, 10);
    EXPECT_EQ(rig.view.drawn, before) << "neither the pace nor a burst steps the drawing";
    // The times are compared exactly, because a held clock is not advanced at all, not even by a
    // rounding error.
    EXPECT_EQ(guessing.getDrawingParser().getPlaybackTimeInMS(), at) << "the drawing's clock waits";
    guessing.setFastPlay(false);
    rig.view.behind = false;
    GuessingTestRig::tick(1.0f / 60, 400);
    EXPECT_EQ(rig.view.drawn, unheld) << "every command, in order, only later";
}

TEST_F(GuessingControllerTest, AWrongGuessIsReportedAndARightOneSubmitsTheMoveOnce)
{
    rig.startGuess(GuessingTestRig::drawing("CAT"));
    // A wrong guess is reported to the host but leaves the turn open, which is why the right one
    // can follow in the same game.
    GuessingTestRig::submitGuess("CAX");
    EXPECT_EQ(rig.view.countOf("showIncorrectGuess"), 1);
    EXPECT_EQ(rig.host.last("setWordGuessed")->arguments, (std::vector<std::string>{"100", "false"}));
    EXPECT_EQ(rig.host.count("submitMove"), 0u);

    GuessingTestRig::submitGuess("CAT");
    EXPECT_EQ(rig.view.countOf("showCorrectGuess"), 1);
    EXPECT_EQ(rig.host.last("setWordGuessed")->arguments, (std::vector<std::string>{"100", "true"}));
    ASSERT_EQ(rig.host.count("submitMove"), 1u);
    const RecordedCall& submit = *rig.host.last("submitMove");
    EXPECT_EQ(submit.arguments[0], "m200");
    EXPECT_EQ(submit.arguments[1], R"({"type":"guess","wordId":100})");
    // The win raises the streak from 3 to 4, and the value before it goes along as lastStreak. The
    // move carries both, so they have to be updated before it is submitted.
    EXPECT_EQ(submit.arguments[2],
              R"({"lastStreak":3,"currentStreak":4,"playbackSeen":1,"guessComplete":true,"locale":"en"})");
    EXPECT_EQ(submit.arguments[3], "");
    // The word appears here as "Cat", while the recorded track checked below keeps the "CAT" of
    // the drawing.
    EXPECT_EQ(submit.arguments[4], R"({"word":"Cat","opponentId":"1002","skipFreeDrawOnFailure":true})");
    EXPECT_EQ(rig.match().moveCount, 4);
    EXPECT_EQ(rig.host.last("maximizeIntPropertyForCurrentUser")->arguments,
              (std::vector<std::string>{"maxTurnStreak", "4"}));
    EXPECT_EQ(rig.host.count("incrementIntPropertyForCurrentUser"), 2u);

    GuessingParser parser;
    // The recorded guess travels as bytes beside the text arguments, and it must be a complete
    // track that a parser accepts.
    parser.setData(submit.bytes);
    EXPECT_TRUE(parser.getIsValid());
    EXPECT_EQ(parser.getMetaString("word"), "CAT");

    // The turn ends once: nothing after the right answer submits or moves a streak again.
    GuessingTestRig::submitGuess("CAT");
    // Every way to finish the turn is tried again: a typed guess, the test shortcut and a pass.
    // The pass must not even ask its question.
    GuessingTestRig::post(name::kTestCorrectGuess);
    GuessingTestRig::post(name::kPass);
    EXPECT_EQ(rig.host.count("submitMove"), 1u);
    EXPECT_EQ(rig.host.count("showConfirmation"), 0u);
    EXPECT_EQ(rig.match().currentStreak, 4);
    EXPECT_EQ(rig.view.countOf("showCorrectGuess"), 1);
}

TEST_F(GuessingControllerTest, AfterARightAnswerTheDrawingFinishesInBurstsAndTheWinFollowsItsEnd)
{
    // 3000 ticks are 48 s of drawing, so at the moment of the right answer nearly all of it is
    // still to come.
    GameboardGuessingController& guessing = rig.startGuess(GuessingTestRig::drawing("CAT", 100, 3, "en", 3000));
    GuessingTestRig::tick();
    GuessingTestRig::submitGuess("CAT");
    EXPECT_EQ(rig.board().result, Board::RESULT_NONE) << "the win waits for the drawing";
    GuessingTestRig::tick();
    // As the remaining drawing advances in fixed steps, the pace goes back to 1 and no longer
    // multiplies them.
    EXPECT_EQ(guessing.getPlaybackSpeed(), 1.0f);
    EXPECT_TRUE(rig.view.lastInstant) << "the rest of the drawing goes on at once";
    // Each read of the hand-driven clock moves it 1 ms: ten steps of 0.16 s per frame, so a
    // 48 s drawing takes about 30 frames.
    GuessingTestRig::tick(1.0f / 60, 40);
    // Forty frames of 1.6 s cover 64 s, more than the 48 s needed. The result is set when the end
    // is reached, but the success display comes only after a further delay, which the four ticks
    // of one second let pass.
    EXPECT_EQ(rig.board().result, Board::RESULT_WIN);
    EXPECT_EQ(std::count(rig.view.drawn.begin(), rig.view.drawn.end(), DrawingCommandType::END_OF_DRAWING), 1);
    EXPECT_EQ(rig.view.countOf("showSuccess"), 0);
    GuessingTestRig::tick(1.0f, 4);
    EXPECT_EQ(rig.view.countOf("showSuccess"), 1);

    // The reward is granted when the transition ends, not at the right answer; the same
    // notification moves the board to word selection and ends this controller.
    GuessingTestRig::post(name::kTurnTransitionComplete);
    ASSERT_NE(rig.host.last("grantCurrentUserCurrency"), nullptr);
    EXPECT_EQ(rig.host.last("grantCurrentUserCurrency")->arguments,
              (std::vector<std::string>{"soft", "2", "guess/100/special"}));
    EXPECT_EQ(rig.board().getState(), Board::STATE_MATCH_WORD_SELECT);
    EXPECT_FALSE(guessing.isActive());
}

TEST_F(GuessingControllerTest, RewardIsTheWordsOrFiveAndTheReasonNamesSpecialCategories)
{
    struct {
        double wordId;
        double categoryId;
        const char* amount;
        const char* reason;
    } const rows[] = {{100, 3, "2", "guess/100/special"}, {100, 1, "1", "guess/100"}, {999, 2, "5", "guess/999"}};
    for (const auto& row : rows) {
        rig.startGuess(GuessingTestRig::drawing("CAT", row.wordId, row.categoryId));
        // The shortcut notification wins without a typed guess, so the rows need not depend on how
        // tiles and letters are handled.
        GuessingTestRig::post(name::kTestCorrectGuess);
        GuessingTestRig::tick(1.0f / 60, 20);
        ASSERT_EQ(rig.board().result, Board::RESULT_WIN);
        GuessingTestRig::post(name::kTurnTransitionComplete);
        ASSERT_NE(rig.host.last("grantCurrentUserCurrency"), nullptr);
        EXPECT_EQ(rig.host.last("grantCurrentUserCurrency")->arguments,
                  (std::vector<std::string>{"soft", row.amount, row.reason}));
    }
}

TEST_F(GuessingControllerTest, AConfirmedPassGivesUpAtOnceAndACanceledOneChangesNothing)
{
    GameboardGuessingController& guessing = rig.startGuess(GuessingTestRig::drawing("CAT"));
    GuessingTestRig::post(name::kPass);
    ASSERT_EQ(rig.host.count("showConfirmation"), 1u);
    EXPECT_EQ(rig.host.last("showConfirmation")->arguments[1], "Game/GUESSINGMODE_PASS_ALERT")
        << "texts come from the host's table";
    // Interaction is blocked and play paused while the question is open, and a refusal undoes
    // both, so the guess goes on where it stopped.
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"blockInteraction", "onPause"}));
    EXPECT_EQ(rig.host.last("playSound")->arguments[0], "tap_button.caf");

    rig.host.respond("showConfirmation", R"({"confirmed":false})");
    EXPECT_EQ(rig.view.calls,
              (std::vector<std::string>{"blockInteraction", "onPause", "unblockInteraction", "onUnPause"}));
    EXPECT_EQ(rig.host.count("submitMove"), 0u);
    // The refusal has used up the question, so this late confirmation finds nothing to answer. The
    // pass has to be posted again to get a new one.
    rig.host.respond("showConfirmation", R"({"confirmed":true})");
    EXPECT_EQ(rig.host.count("submitMove"), 0u) << "a question answered once is not answered again";

    GuessingTestRig::post(name::kPass);
    rig.host.respond("showConfirmation", R"({"confirmed":true})");
    ASSERT_EQ(rig.host.count("submitMove"), 1u);
    EXPECT_TRUE(guessing.isGuessOver());
    EXPECT_EQ(rig.board().result, Board::RESULT_LOSE);
    EXPECT_EQ(rig.view.countOf("showFail"), 1);
    EXPECT_EQ(rig.match().lastStreak, 3);
    // Giving up puts the current streak back to 1 and keeps the 3 it had reached as lastStreak.
    EXPECT_EQ(rig.match().currentStreak, 1);
    GuessingParser parser;
    // No tile was moved, so giving up is the only command; it has to be recorded before the track
    // is closed and submitted.
    EXPECT_EQ(commandKinds(rig.host.last("submitMove")->bytes, parser),
              std::vector<int>{GuessingCommandType::GIVE_UP});

    GuessingTestRig::submitGuess("CAT");
    EXPECT_EQ(rig.host.count("submitMove"), 1u) << "a right answer after the pass submits nothing";
    EXPECT_EQ(rig.match().currentStreak, 1);
}

TEST_F(GuessingControllerTest, APassAnsweredAfterTheTurnEndedDoesNothing)
{
    rig.startGuess(GuessingTestRig::drawing("CAT"));
    GuessingTestRig::post(name::kPass);
    // The state changes while the question is still open, as when the screen is left before the
    // player answers. The answer then arrives for a turn that is over, and the streak stays at 3.
    rig.board().setState(Board::STATE_MATCH_WORD_SELECT, false);
    rig.host.respond("showConfirmation", R"({"confirmed":true})");
    EXPECT_EQ(rig.host.count("submitMove"), 0u);
    EXPECT_EQ(rig.match().currentStreak, 3);
}

TEST_F(GuessingControllerTest, ALetterIsRevealedOnlyWhenThePurchaseIsCharged)
{
    // The products are read once when the guess starts, so the price of 5 has to be answered
    // before startGuess.
    rig.host.answer("getShopProducts", {"-1", "100", "false"},
                    R"([{"key":"reveal_1","order":1,"acquirePrice":{"hard":5}}])");
    rig.host.answer("getCurrentUserCurrencyQuantity", {"hard"}, 20);
    rig.startGuess(GuessingTestRig::drawing("CAT"));
    GameboardNotification consume;
    consume.key = "reveal_1";

    struct {
        const char* reason;
        bool canAcquire;
        int balanceAfter;
        // The balance decides, not the purchase call: with 20 before and a price of 5, only a drop
        // to 15 reveals a letter. A drop to 17 or none at all is refused, although acquireProduct
        // was called.
        bool revealed;
    } const rows[] = {{"cannot acquire", false, 20, false},
                      {"acquired but not charged", true, 20, false},
                      {"charged less than the price", true, 17, false},
                      {"charged", true, 15, true}};
    for (const auto& row : rows) {
        rig.view.calls.clear();
        rig.host.clearCalls();
        // The hook of the row before may have lowered the balance, so each row begins at 20 again.
        rig.host.answer("getCurrentUserCurrencyQuantity", {"hard"}, 20);
        rig.host.answer("canCurrentUserAcquireProduct", {"reveal_1"}, row.canAcquire ? 1 : 0);
        const int after = row.balanceAfter;
        // The balance changes only while acquireProduct runs, so the charge shows up only when the
        // quantity is read both before and after that call. The hook takes its own copy of the new
        // balance, because it outlives the loop variable.
        rig.host.onCall("acquireProduct",
                        [this, after] { rig.host.answer("getCurrentUserCurrencyQuantity", {"hard"}, after); });
        GuessingTestRig::post(name::kConsumeCurrency, &consume);
        EXPECT_EQ(rig.view.countOf("revealPurchasedLetter"), row.revealed ? 1 : 0) << row.reason;
        EXPECT_EQ(rig.host.count("showCantAcquireMessage"), row.revealed ? 0u : 1u) << row.reason;
        EXPECT_EQ(rig.host.count("acquireProduct"), row.canAcquire ? 1u : 0u) << row.reason;
    }
}

TEST_F(GuessingControllerTest, ReplayStartsTheDrawingAgainOnAClearedCanvas)
{
    // 60 ticks are 0.96 s, which at speed 2 lasts about half a second, so each run of 60 frames
    // plays the drawing to its end.
    GameboardGuessingController& guessing = rig.startGuess(GuessingTestRig::drawing("CAT", 100, 3, "en", 60));
    GuessingTestRig::tick(1.0f / 60, 60);
    ASSERT_FALSE(guessing.getDrawingParser().getIsPlaying());
    const std::size_t drawnOnce = rig.view.drawn.size();
    // Replaying clears the canvas but not the view's list of commands, so a full second pass
    // doubles the count.
    GuessingTestRig::post(name::kReplayDrawing);
    EXPECT_EQ(rig.view.countOf("resetDrawingArea"), 1);
    GuessingTestRig::tick(1.0f / 60, 60);
    EXPECT_EQ(rig.view.drawn.size(), 2 * drawnOnce);
}

TEST_F(GuessingControllerTest, LeavingAlwaysAsksWithTheGuessingTexts)
{
    GameboardGuessingController& guessing = rig.startGuess(GuessingTestRig::drawing("CAT"));
    // The call fills in the message and the button label, so it comes before the two getters are
    // read.
    EXPECT_TRUE(guessing.setConfirmationStrings());
    EXPECT_EQ(guessing.getConfirmMessage(), "Game/DAILYGUESS_QUIT_ALERT");
    EXPECT_EQ(guessing.getConfirmOkLabel(), "Game/COMMON_BACK");
}

TEST_F(GuessingControllerTest, PausingAfterTheIntroPressesTheScreensButtonsBeforeItThePauseItself)
{
    GameboardGuessingController& before = rig.startGuess(GuessingTestRig::drawing("CAT"), false);
    // Before the tap, pausing and unpausing change the controller's own status directly, and the
    // view must not hear of either.
    before.onUnpause("{}");
    EXPECT_FALSE(before.getPauseStatus());
    before.onPause();
    EXPECT_TRUE(before.getPauseStatus());
    EXPECT_TRUE(rig.view.calls.empty());

    // Once the intro is dismissed the same two calls go through the view instead, which takes them
    // as presses of its pause buttons.
    GuessingTestRig::post(name::kTapToStart);
    before.onPause();
    before.onUnpause("{}");
    EXPECT_EQ(rig.view.calls, (std::vector<std::string>{"onPause", "onUnPause"}));
}

// --- The other player's drawing

struct HostileDrawing {
    const char* reason;
    std::vector<unsigned char> track;
};

std::vector<HostileDrawing> hostileDrawings()
{
    std::vector<unsigned char> corrupt = GuessingTestRig::drawing("CAT");
    corrupt[corrupt.size() / 2] ^= 0x5A;
    // Fourteen letters are one more than the thirteen tiles of the rack. In "CA\xC3T" the byte C3
    // opens a two-byte UTF-8 sequence, but T cannot continue it; as T is no hex digit, the escape
    // ends before it.
    return {
        {"empty word", GuessingTestRig::drawing("")},
        {"fourteen letters", GuessingTestRig::drawing("ABCDEFGHIJKLMN")},
        {"five thousand letters", GuessingTestRig::drawing(std::string(5000, 'A'))},
        {"invalid UTF-8", GuessingTestRig::drawing("CA\xC3T")},
        {"a corrupt track", corrupt},
        {"no track at all", {}},
    };
}

TEST_F(GuessingControllerTest, AHostileDrawingIsADrawingErrorThatNoGuessCanWin)
{
    for (const HostileDrawing& hostile : hostileDrawings()) {
        rig.host.clearCalls();
        rig.view.calls.clear();
        GameboardGuessingController& guessing = rig.startGuess(hostile.track);
        EXPECT_FALSE(guessing.isDrawingPlayable()) << hostile.reason;
        EXPECT_EQ(TileRackModel::shared()->getTiles(), "") << hostile.reason << ": no tile is dealt";
        // The error is expected within the first frames of playback, and exactly once, however
        // many frames follow.
        GuessingTestRig::tick(1.0f / 60, 5);
        ASSERT_EQ(rig.host.count("showError"), 1u) << hostile.reason;
        EXPECT_EQ(rig.host.last("showError")->arguments[0], "Game/ERROR_DRAWINGDATA_INVALID");

        // The empty guess would equal an empty word, and the board's own word would equal whatever
        // was taken from the drawing, so comparing texts is not enough: an unplayable drawing has
        // to refuse every guess.
        for (const std::string& guess : {std::string(), rig.board().word, std::string("CAT")}) {
            GuessingTestRig::submitGuess(guess);
        }
        GuessingTestRig::post(name::kTestCorrectGuess);
        GuessingTestRig::tick(1.0f / 60, 5);
        EXPECT_EQ(rig.view.countOf("showCorrectGuess"), 0) << hostile.reason;
        EXPECT_EQ(rig.host.count("submitMove"), 0u) << hostile.reason;
        EXPECT_NE(rig.board().result, Board::RESULT_WIN) << hostile.reason;
        EXPECT_EQ(rig.host.count("showError"), 1u) << hostile.reason << ": the playback stopped";
    }
}

TEST_F(GuessingControllerTest, ThePeersNumbersSaturate)
{
    // Both numbers lie far outside the range of int, where a plain conversion from double is
    // undefined in C++. They are held at the largest and smallest int instead, and the drawing
    // stays playable.
    GameboardGuessingController& guessing = rig.startGuess(GuessingTestRig::drawing("CAT", 1e20, -1e20));
    EXPECT_TRUE(guessing.isDrawingPlayable());
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(rig.board().categoryId, -2147483647 - 1);
    EXPECT_EQ(rig.board().currentWord.id, 2147483647);
}

struct LocaleCase {
    const char* drawing;
    const char* match;
    const char* user;
    // The locale expected to reach the host: the first of the three above that has the form of a
    // locale name, or "en" when none has.
    const char* used;
};

TEST_F(GuessingControllerTest, OnlyALocaleNameChoosesTheWordList)
{
    const LocaleCase rows[] = {
        {"de_de", "en", "fr", "de_de"}, {"../../x", "fr_fr", "de_de", "fr_fr"}, {"", "/etc/passwd", "pt_br", "pt_br"},
        {"en us", "e", "x/../y", "en"},  {"de", "", "", "de"},
    };
    for (const LocaleCase& row : rows) {
        rig.match().locale = row.match;
        rig.board().getCurrentUser().gameLocale = row.user;
        // Loading "xx" first leaves the list on a locale that no row expects, so each start has to
        // ask for a path again. The calls are cleared after it, or this request would be counted
        // among the row's own.
        Model::sharedModel()->get<WordListModel>(Model::SLOT_WORD_LIST)->loadLocaleWordList("xx");
        rig.host.clearCalls();
        rig.startGuess(GuessingTestRig::drawing("CAT", 100, 3, row.drawing));
        ASSERT_NE(rig.host.last("getWordListPath"), nullptr) << row.drawing;
        // Every request is checked, not just the last, so a rejected name must not reach the host
        // even on the way to the accepted one.
        for (const RecordedCall& call : rig.host.callsOf("getWordListPath")) {
            EXPECT_EQ(call.arguments[0], row.used) << row.drawing;
        }
    }
}

} // namespace
