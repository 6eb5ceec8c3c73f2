// The drawer watching the opponent's guess: the two tracks in step at every pace, the bursts that
// finish the drawing, the replayed outcome and its reward, tracks that do not belong together
// and a drawing that cannot be played.

#include "ReplayTestRig.h"
#include "support/TrackBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace name = GameboardNotificationName;
namespace kind = GuessingCommandType;
using Board = GameboardModel;

// One frame of the hand-driven clock, about 16.7 ms; frame counts below turn into seconds by it,
// so 120 frames are 2 s.
constexpr float kFrame = 1.0f / 60;

// A test builds a drawing track and a guess track, hands both to startPlayback and moves time on
// with tick or acts for the player by posting notifications. It then reads what happened from the
// board, the calls the view and the host recorded and the playback's own getters. Some tests start
// several playbacks on one rig, so they clear the recorded calls and lists between rounds where
// they count them.
class PlaybackControllerTest : public ::testing::Test {
protected:
    void SetUp() override { rig.host.answer("getWordListPath", {"en"}, QUILL_WORDS_EN_DB); }

    // Frames until the drawing has been played to its end; returns the seconds they took.
    float playToEnd(GameboardPlaybackController& playback, int maxFrames = 20000)
    {
        int frames = 0;
        // The cap of 20000 frames, about 333 s, ends the loop if the drawing never finishes. It is
        // not reported here, so a caller sees it as a wrong time or a missing result.
        while (playback.getDrawingParser().getIsPlaying() && frames < maxFrames) {
            GuessingTestRig::tick(kFrame);
            ++frames;
        }
        return frames * kFrame;
    }

    ReplayTestRig rig;
};

TEST_F(PlaybackControllerTest, TheDrawingPlaysAtItsLengthOverEightSecondsBetweenTwoAndTenTimesFaster)
{
    // The speed is the length divided by 8 s, held between 2 and 10: 4 s would give 0.5 and
    // becomes 2, 40 s gives 5, 120 s would give 15 and becomes 10. The times follow as 4 / 2 = 2
    // s, 40 / 5 = 8 s and 120 / 10 = 12 s.
    struct Case {
        int ticks;
        float speed;
        float seconds;
    };
    // 4 s, 40 s and 120 s of drawing.
    for (const Case& c : {Case{250, 2.0f, 2.0f}, Case{2500, 5.0f, 8.0f}, Case{7500, 10.0f, 12.0f}}) {
        GameboardPlaybackController& playback =
            rig.startPlayback(GuessingTestRig::drawing("CAT", 100, 3, "en", c.ticks), ReplayTestRig::guess("CAT", 2, {}));
        EXPECT_NEAR(playback.getPlaybackSpeed(), c.speed, 0.05f) << c.ticks;
        EXPECT_NEAR(playToEnd(playback), c.seconds, 0.15f) << c.ticks;
    }
}

TEST_F(PlaybackControllerTest, StartShowsScreenTwelvePausedWithTheDrawingsWordAndTheGuessersTiles)
{
    GameboardPlaybackController& playback = rig.startPlayback(
        GuessingTestRig::drawing("CAT"), ReplayTestRig::guess("CAT", 2, {{0.5f, kind::MOVE_TILES}}, "CATXYZ"), false);
    EXPECT_EQ(rig.replayShell.screens, std::vector<int>{12});
    EXPECT_EQ(rig.board().word, "CAT");
    EXPECT_EQ(rig.board().category, "Animals");
    EXPECT_EQ(rig.board().categoryId, 3);
    EXPECT_EQ(rig.board().playbackTiles, "CATXYZ");
    EXPECT_TRUE(playback.getPauseStatus());
    GuessingTestRig::tick(0.1f, 30);
    EXPECT_TRUE(rig.view.drawn.empty() && rig.view.guessed.empty()) << "nothing plays behind the intro";

    GuessingTestRig::post(name::kTapToStart);
    // The tracked text joins the action, the word id 100 and the category id 3.
    EXPECT_EQ(rig.host.last("trackAction")->arguments[0], "start/100/3");
    GuessingTestRig::tick(kFrame, 120);
    EXPECT_FALSE(rig.view.drawn.empty());
    EXPECT_EQ(rig.view.guessed.size(), 1u);
}

// A guesser's session: the guesser's drawing ran `guesserSpeed` times faster than drawn and the
// guesser acted at these moments; the drawer replays it on a drawing `ticks` long.
struct Session {
    const char* name;
    float guesserSpeed;
    int ticks;
    bool skipAtStart;
};

TEST_F(PlaybackControllerTest, EveryTileActionReachesTheRackWhereTheDrawingWasWhenItWasMade)
{
    const std::vector<float> moments = {0.2f, 0.9f, 1.0f, 1.7f, 2.5f, 3.1f};
    for (const Session& session : {Session{"guessed at speed 1", 1.0f, 1000, false},
                                   Session{"guessed at speed 2", 2.0f, 1000, false},
                                   Session{"guessed at speed 2, replayed at 5", 2.0f, 2500, false},
                                   Session{"fast-forward from the start", 2.0f, 2500, true}}) {
        std::vector<std::pair<float, int>> actions;
        for (float at : moments) {
            actions.push_back({at, kind::MOVE_TILES});
        }
        const std::vector<unsigned char> guessTrack = ReplayTestRig::guess("CAT", session.guesserSpeed, actions);
        // Where the guesser's drawing was at each action, as the guesser's device wrote it down.
        const std::vector<double> madeAtMs = ReplayTestRig::guessMoments(guessTrack);
        ASSERT_EQ(madeAtMs.size(), moments.size());
        // The rig serves every session, so the last one's actions must go before the count below
        // means anything.
        rig.view.guessed.clear();
        GameboardPlaybackController& playback =
            rig.startPlayback(ReplayTestRig::denseDrawing("CAT", session.ticks), guessTrack);
        if (session.skipAtStart) {
            GuessingTestRig::post(name::kSkip);
        }
        for (int frame = 0; frame < 2000 && rig.view.guessed.size() < moments.size(); ++frame) {
            GuessingTestRig::tick(kFrame);
        }
        ASSERT_EQ(rig.view.guessed.size(), moments.size()) << session.name;
        // An action is only seen frame by frame, so it may lie off by the drawing time of one
        // frame plus one tick of 16 ms: at speed 5 that is 83 + 16 = 99 ms.
        const double frameOfTrack = kFrame * playback.getPlaybackSpeed() * 1000.0 + 16.0;
        for (std::size_t i = 0; i < moments.size(); ++i) {
            EXPECT_EQ(rig.view.guessed[i].kind, kind::MOVE_TILES);
            if (session.skipAtStart) {
                EXPECT_EQ(rig.view.guessed[i].drawingMs, rig.view.guessed[0].drawingMs)
                    << session.name << ": the skipped guess arrives in one frame";
            } else {
                EXPECT_NEAR(rig.view.guessed[i].drawingMs, madeAtMs[i], frameOfTrack)
                    << session.name << ", action " << i;
            }
        }
    }
}

TEST_F(PlaybackControllerTest, ASkipFinishesTheDrawingInBurstsThatStopAtTheBudgetAndAtTheEnd)
{
    GameboardPlaybackController& playback =
        rig.startPlayback(ReplayTestRig::denseDrawing("CAT", 7500), ReplayTestRig::guess("CAT", 2, {}));
    GuessingTestRig::tick(kFrame, 10);
    GuessingTestRig::post(name::kSkip);
    EXPECT_TRUE(playback.getFastForward());
    EXPECT_EQ(rig.host.last("trackAction")->arguments[0], "skip/100/3");

    double before = playback.getDrawingParser().getPlaybackTimeInMS();
    rig.tick();
    // The hand-driven clock moves 1 ms a reading: eight steps of 160 ms use up the 8 ms.
    const double burst = playback.getDrawingParser().getPlaybackTimeInMS() - before;
    // Eight steps make 8 x 160 = 1280 ms; the bounds allow one tick of 16 ms above that and ask
    // for more than six steps.
    EXPECT_GT(burst, 6 * 160.0);
    EXPECT_LE(burst, 8 * 160.0 + 16.0);
    EXPECT_TRUE(rig.view.lastInstant) << "a burst draws without animations";
    // 120 s of drawing at up to 1280 ms a frame need about 94 frames, so 200 leave room.
    for (int frame = 0; frame < 200 && playback.getDrawingParser().getIsPlaying(); ++frame) {
        rig.tick();
    }
    ASSERT_FALSE(playback.getDrawingParser().getIsPlaying());
    // A full burst reads the clock about eight times, so one reading at most shows that the budget
    // is not used up on a finished drawing.
    EXPECT_LE(rig.readsInFrame(), 1) << "a burst with nothing more to play stops at once";
}

TEST_F(PlaybackControllerTest, WhileTheCanvasIsBehindNeitherThePaceNorABurstStepsTheDrawing)
{
    GameboardPlaybackController& playback =
        rig.startPlayback(ReplayTestRig::denseDrawing("CAT", 7500), ReplayTestRig::guess("CAT", 2, {}));
    GuessingTestRig::tick(kFrame, 10);
    const std::size_t drawn = rig.view.drawn.size();
    const double at = playback.getDrawingParser().getPlaybackTimeInMS();
    rig.view.behind = true;
    GuessingTestRig::tick(kFrame, 30);
    GuessingTestRig::post(name::kSkip);
    rig.tick();
    EXPECT_EQ(rig.view.drawn.size(), drawn);
    EXPECT_EQ(playback.getDrawingParser().getPlaybackTimeInMS(), at) << "the drawing's clock waits";
    // No second skip is posted: the one made while the canvas was behind must still be in force,
    // and one frame must move the drawing by more than a single 160 ms step.
    rig.view.behind = false;
    rig.tick();
    EXPECT_GT(playback.getDrawingParser().getPlaybackTimeInMS(), at + 160.0) << "the burst goes on";
}

TEST_F(PlaybackControllerTest, ARightAnswerBeforeTheEndIsDeclaredOnceTheDrawingHasEndedAndTheResultsFollow)
{
    // The win is recorded 0.3 s into the guess on a drawing of 120 s, so the answer is known long
    // before the drawing has ended and the fast-forward has to bring the end.
    GameboardPlaybackController& playback = rig.startPlayback(
        GuessingTestRig::drawing("CAT", 100, 3, "en", 7500), ReplayTestRig::guess("CAT", 2, {{0.3f, kind::WIN}}));
    for (int frame = 0; frame < 60 && !playback.getGuessResolved(); ++frame) {
        GuessingTestRig::tick(kFrame);
    }
    ASSERT_TRUE(playback.getGuessWasCorrect());
    EXPECT_TRUE(playback.getFastForward());
    EXPECT_EQ(rig.board().result, Board::RESULT_NONE) << "not before the drawing has ended";
    // Has no frame limit: it relies on the fast-forward to finish the drawing.
    while (playback.getDrawingParser().getIsPlaying()) {
        EXPECT_EQ(rig.board().result, Board::RESULT_NONE);
        GuessingTestRig::tick(kFrame);
    }
    GuessingTestRig::tick(kFrame);
    EXPECT_EQ(rig.board().result, Board::RESULT_WIN);
    // 5 x 0.5 = 2.5 s is still short of the 3 s; two more ticks make 3.5 s.
    GuessingTestRig::tick(0.5f, 5);
    EXPECT_EQ(rig.view.countOf("showSuccess"), 0) << "the results come 3 s after the win";
    GuessingTestRig::tick(0.5f, 2);
    EXPECT_EQ(rig.view.countOf("showSuccess"), 1);
}

TEST_F(PlaybackControllerTest, TheRackSpellingTheWordIsARightAnswerAndAnyOtherSpellingIsNot)
{
    // The guess track holds no actions, so the outcome can come only from the rack. A wrong
    // spelling must leave the guess open, or the CAT that follows would not count.
    GameboardPlaybackController& playback =
        rig.startPlayback(GuessingTestRig::drawing("CAT"), ReplayTestRig::guess("CAT", 2, {}));
    GuessingTestRig::submitGuess("CAX");
    EXPECT_EQ(rig.view.countOf("showIncorrectGuess"), 1);
    EXPECT_FALSE(playback.getGuessResolved());
    GuessingTestRig::submitGuess("CAT");
    EXPECT_EQ(rig.view.countOf("showCorrectGuess"), 1);
    EXPECT_TRUE(playback.getGuessWasCorrect());
    EXPECT_TRUE(playback.getFastForward());
}

TEST_F(PlaybackControllerTest, AReplayedPassShowsTheLossAtOnceBehindABlockedScreen)
{
    GameboardPlaybackController& playback =
        rig.startPlayback(GuessingTestRig::drawing("CAT", 100, 3, "en", 2500),
                          ReplayTestRig::guess("CAT", 2, {{0.2f, kind::MOVE_TILES}, {0.4f, kind::GIVE_UP}}));
    for (int frame = 0; frame < 60 && !playback.getGuessResolved(); ++frame) {
        GuessingTestRig::tick(kFrame);
    }
    // Unlike a win, the loss does not wait for the drawing's end: the pass at 0.4 s comes early in
    // 40 s of drawing, and the playback pauses there.
    EXPECT_EQ(rig.board().result, Board::RESULT_LOSE);
    EXPECT_EQ(rig.view.countOf("blockInteraction"), 1);
    EXPECT_EQ(rig.view.countOf("showFail"), 1);
    EXPECT_TRUE(playback.getPauseStatus());
    // A right answer and a posted win after the loss must both change nothing.
    GuessingTestRig::submitGuess("CAT");
    GuessingTestRig::post(name::kShowWin);
    EXPECT_EQ(rig.board().result, Board::RESULT_LOSE) << "the guess is settled";
}

TEST_F(PlaybackControllerTest, AGuessReplayThatEndsWithoutAnOutcomeCountsAsNotGuessedOnceTheDrawingEnds)
{
    // A shuffle is an action but no outcome, so only the end of the drawing can settle the guess.
    GameboardPlaybackController& playback =
        rig.startPlayback(GuessingTestRig::drawing("CAT"), ReplayTestRig::guess("CAT", 2, {{0.2f, kind::SHUFFLE}}));
    playToEnd(playback);
    GuessingTestRig::tick(kFrame);
    EXPECT_EQ(rig.board().result, Board::RESULT_LOSE);
    EXPECT_EQ(rig.view.countOf("showFail"), 1);
}

TEST_F(PlaybackControllerTest, DismissedResultsPayARightGuessMarkTheMatchSeenAndMoveOnToTheGuessOnce)
{
    struct Case {
        int guessKind;
        const char* tracked;
    };
    for (const Case& c : {Case{kind::WIN, "success/100/3"}, Case{kind::GIVE_UP, "fail/100/3"}}) {
        rig.host.clearCalls();
        // Each round must start with an unseen match, so that the 1 sent at the end comes from
        // this round.
        rig.match().playbackSeen = 0;
        GameboardPlaybackController& playback = rig.startPlayback(
            GuessingTestRig::drawing("CAT"), ReplayTestRig::guess("CAT", 2, {{0.1f, c.guessKind}}));
        GuessingTestRig::post(name::kTurnTransitionComplete);
        EXPECT_TRUE(playback.isActive()) << "no result yet: a stray post moves nothing";
        playToEnd(playback);
        GuessingTestRig::tick(kFrame, 2);
        ASSERT_NE(rig.board().result, Board::RESULT_NONE) << c.tracked;

        // Read before the results are dismissed, because moving on to another mode clears the
        // current word.
        const int reward = rig.board().currentWord.reward;
        GuessingTestRig::post(name::kTurnTransitionComplete);
        // Posted twice: the second must not pay, update or move on again.
        GuessingTestRig::post(name::kTurnTransitionComplete);
        const bool won = c.guessKind == kind::WIN;
        EXPECT_EQ(rig.host.count("grantCurrentUserCurrency"), won ? 1u : 0u) << c.tracked;
        if (won) {
            EXPECT_EQ(rig.host.last("grantCurrentUserCurrency")->arguments,
                      (std::vector<std::string>{"soft", std::to_string(reward), "playback/100"}));
            EXPECT_EQ(rig.host.last("incrementIntPropertyForCurrentUser")->arguments,
                      (std::vector<std::string>{"correctDrawings", "1"}));
        }
        ASSERT_EQ(rig.host.count("updateGameData"), 1u);
        EXPECT_EQ(rig.host.last("updateGameData")->arguments[0], "m200");
        EXPECT_NE(rig.host.last("updateGameData")->arguments[1].find("\"playbackSeen\":1"), std::string::npos);
        bool tracked = false;
        for (const auto& call : rig.host.callsOf("trackAction")) {
            tracked = tracked || call.arguments[0] == c.tracked;
        }
        EXPECT_TRUE(tracked) << c.tracked;
        EXPECT_EQ(rig.board().getState(), Board::STATE_MATCH_GUESS);
        EXPECT_FALSE(playback.isActive());
    }
}

TEST_F(PlaybackControllerTest, TracksThatDoNotBelongTogetherGoStraightOnToTheGuessAfterThePlaybacksSwitch)
{
    struct Case {
        const char* reason;
        std::string drawingWord;
        std::string guessWord;
    };
    // In the second case the two words are equal but empty, so agreement alone is not enough: a
    // word must be there.
    for (const Case& c : {Case{"other words", "CAT", "DOG"}, Case{"no word", "", ""}}) {
        rig.host.clearCalls();
        rig.postedStates.clear();
        rig.replayShell.screens.clear();
        rig.startPlayback(GuessingTestRig::drawing(c.drawingWord), ReplayTestRig::guess(c.guessWord, 2, {}), false);
        ASSERT_EQ(rig.host.count("trackAction"), 1u) << c.reason;
        EXPECT_EQ(rig.host.last("trackAction")->arguments, (std::vector<std::string>{"errorTrackSync", "1"}));
        EXPECT_EQ(rig.board().getState(), Board::STATE_MATCH_GUESS) << c.reason;
        // Entering the guess from inside the playback's own switch could reverse the two posts and
        // leave the recorder, checked next, with the playback's state.
        EXPECT_EQ(rig.postedStates, (std::vector<int>{Board::STATE_MATCH_PLAYBACK, Board::STATE_MATCH_GUESS}))
            << c.reason << ": the guess is switched to once the playback's switch is over";
        EXPECT_EQ(rig.board().getDrawingRecorder()->getGameState(), Board::STATE_MATCH_GUESS) << c.reason;
        EXPECT_EQ(rig.replayShell.screens, std::vector<int>{11}) << c.reason << ": the playback shows nothing";
        EXPECT_FALSE(rig.playback().isActive());
    }
}

// Writes a track that can be read at first: twenty pairs of commands with x from 10 to 29 and y at
// 20, then a header whose delay code 5 is not valid. The playback therefore gets going and fails
// only on the way, unlike the checksum and version cases, whose fault concerns the track as a
// whole.
std::vector<unsigned char> turnsInvalidDuringTheReplay()
{
    TrackBytes track;
    for (int i = 0; i < 20; ++i) {
        track.header(3, 0).u8(30).s16(10 + i).s16(20);
        track.header(4, 0).u8(30);
    }
    track.header(4, 5);
    return track.plainDrawing(R"("version":4,"word":"CAT","wordId":100)");
}

TEST_F(PlaybackControllerTest, ADrawingThatCannotBePlayedShowsOneErrorStopsAndHandsBack)
{
    TrackBytes plain;
    plain.header(3, 0).u8(30).s16(10).s16(20);
    struct Case {
        const char* reason;
        std::vector<unsigned char> track;
    };
    for (const Case& c : {Case{"a checksum that does not match", plain.plainDrawing(R"("version":4,"word":"CAT","crc":1)", false)},
                          Case{"a track of another version", plain.plainDrawing(R"("version":3,"word":"CAT")")},
                          Case{"a bad delay code after 20 strokes", turnsInvalidDuringTheReplay()}}) {
        rig.host.clearCalls();
        rig.replayShell.returns = 0;
        GameboardPlaybackController& playback = rig.startPlayback(c.track, ReplayTestRig::guess("CAT", 2, {}));
        // 600 frames are 10 s, time enough for the third track to reach its bad code. The skip
        // posted afterwards must neither revive the playback nor raise a second error.
        GuessingTestRig::tick(kFrame, 600);
        GuessingTestRig::post(name::kSkip);
        GuessingTestRig::tick(kFrame, 60);
        EXPECT_EQ(rig.host.count("showError"), 1u) << c.reason;
        EXPECT_EQ(rig.replayShell.returns, 1) << c.reason;
        EXPECT_FALSE(playback.isActive()) << c.reason;
        EXPECT_LE(rig.readsInFrame(), 0) << c.reason << ": nothing runs any more";
    }
}

} // namespace
