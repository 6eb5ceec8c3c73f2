// The daily guess, the queued guess and the guess challenge through the recording host: each
// mode's data in, the host calls out (the outcome, the reward, the leaderboard value) for a win,
// a loss by pass, a clock that runs out and a drawing that cannot be played.
#include "GuessingTestRig.h"

#include "gameboard/GameboardDailyGuessController.h"
#include "gameboard/GameboardGuessChallengeController.h"
#include "gameboard/GameboardQueuedGuessController.h"
#include "gameboard/IGuessChallengeView.h"
#include "model/DailyGuessData.h"
#include "model/GuessChallengeData.h"
#include "model/QueuedGuessData.h"
#include "records/DrawingParser.h"

#include <climits>

namespace {

namespace name = GameboardNotificationName;

// The challenge screen's part: a clock whose final time the test sets.
class ChallengeViewLog : public GuessingViewLog, public IGuessChallengeView {
public:
    // The first stop latches the clock into finalTime and later stops change nothing but the call
    // log, so a second stop cannot move a time that was already reported. With clock at 12000, the
    // first call stores 12000 and a later one finds finalTime no longer -1. A clock left at -1
    // keeps finalTime at -1, which stands for a mode without a time.
    void stopTimeCounter() override
    {
        calls.push_back("stopTimeCounter");
        if (finalTime == -1) {
            finalTime = clock;
        }
    }
    int32_t getFinalTimeCounter() const override { return finalTime; }
    void setResult(long value) override { result = value; }
    // The results read the daily streak when they show: it must be the new one by then.
    void showSuccess() override
    {
        // The base class logs the call that countOf later finds, so dropping this line would break
        // the showSuccess counts.
        GuessingViewLog::showSuccess();
        streakShown = Model::sharedModel()->get<DailyGuessData>(Model::SLOT_DAILY_GUESS)->streak;
    }
    void showFail() override
    {
        GuessingViewLog::showFail();
        streakShown = Model::sharedModel()->get<DailyGuessData>(Model::SLOT_DAILY_GUESS)->streak;
    }

    // The time that the first stopTimeCounter will latch. A test must set it before the answer is
    // submitted, because the stop comes with the answer and not with the results.
    int32_t clock = -1;
    int32_t finalTime = -1;
    long result = 0;
    // Starts at -1, a value the tests never expect for a streak, so an expectation of 0 after a
    // loss cannot pass unless a result screen was really shown.
    int32_t streakShown = -1;
};

class SoloGuessTest : public ::testing::Test {
protected:
    // The models are registered and the host's answers prepared before a test starts a mode. The
    // rig is a member, so it is already built when this body uses its host.
    SoloGuessTest()
    {
        Model* models = Model::sharedModel();
        models->addFactory(Model::SLOT_DAILY_GUESS, [] { return std::unique_ptr<AbstractModel>(DailyGuessData::create()); });
        models->addFactory(Model::SLOT_QUEUED_GUESS,
                           [] { return std::unique_ptr<AbstractModel>(QueuedGuessData::create()); });
        models->addFactory(Model::SLOT_GUESS_CHALLENGE,
                           [] { return std::unique_ptr<AbstractModel>(GuessChallengeData::create()); });
        // The orders have gaps on purpose: 1, 5 and 7. Streak day 5 matches r2 exactly and pays
        // soft 50, while a day beyond 7 has no product of its own and falls to the largest order,
        // r3, paying hard 2.
        rig.host.answer("getShopProducts", {"-1", "103", "false"},
                        R"([{"key":"r1","order":1,"acquireReward":{"soft":10}},{"key":"r2","order":5,"acquireReward":{"soft":50}},
                            {"key":"r3","order":7,"acquireReward":{"hard":2}}])");
        // A drawing is found by the exact path given in a mode's drawingUrls. A path with no
        // answer here, such as challenge/missing, is how the tests make a download fail.
        rig.host.answerTrack("daily/1", GuessingTestRig::drawing("BANANA"));
        rig.host.answerTrack("queue/7", GuessingTestRig::drawing("APPLE"));
        rig.host.answerTrack("challenge/1", GuessingTestRig::drawing("SUN"));
    }

    // The three accessors dereference the registry's pointer directly, so they rely on the
    // factories that the constructor adds.
    static DailyGuessData& daily() { return *Model::sharedModel()->get<DailyGuessData>(Model::SLOT_DAILY_GUESS); }
    static QueuedGuessData& queued() { return *Model::sharedModel()->get<QueuedGuessData>(Model::SLOT_QUEUED_GUESS); }
    static GuessChallengeData& challenge()
    {
        return *Model::sharedModel()->get<GuessChallengeData>(Model::SLOT_GUESS_CHALLENGE);
    }

    // Starts `state` as the routing does, with the view on its controller, and taps the intro
    // and the information view after it away.
    GameboardGuessingController& play(GameboardModel::State state, IGameboardView& view)
    {
        // The order matters: setState comes first so that getController is asked for the running
        // state, and the view is attached before the taps, so the calls they cause reach the log.
        // The static_cast is unchecked, so play must be given a state whose controller derives
        // from GameboardGuessingController.
        GuessingTestRig::board().setState(state, false);
        auto& running = static_cast<GameboardGuessingController&>(*GuessingTestRig::board().getController(state));
        running.setView(&view);
        GuessingTestRig::post(name::kTapToStart);
        GuessingTestRig::post(name::kUnpause);
        return running;
    }
    // A pass takes two steps: the request opens a confirmation on the host, and the mode ends only
    // with the confirmed answer. The assertion fails if no confirmation was waiting, but being
    // inside a helper it leaves only the helper, and the calling test goes on.
    void passConfirmed()
    {
        GuessingTestRig::post(name::kPass);
        ASSERT_TRUE(rig.host.respond("showConfirmation", R"({"confirmed":true})"));
    }
    // After a right answer the tests run these ticks before they look at the reward and the
    // completion call. A confirmed pass or an expired clock is checked straight away without them.
    void resultsShown() { GuessingTestRig::tick(1.0f, 5); }
    std::vector<std::string> argumentsOf(const std::string& operation) const
    {
        const RecordedCall* call = rig.host.last(operation);
        // Only the latest call of the operation is returned. If there was none, the one-element
        // placeholder makes the comparison fail with a readable text instead of dereferencing a
        // null pointer.
        return call ? call->arguments : std::vector<std::string>{"(not called)"};
    }

    GuessingTestRig rig;
    ChallengeViewLog view;
};

TEST_F(SoloGuessTest, TheDailyGuessPaysTheNextStreakDayAndAPassEndsTheStreak)
{
    // Four days are already won, so this win is day 5: the product of order 5 pays soft 50. The
    // grant's key still carries the streak from before the win, 4, while the model ends at 5.
    daily().processJSON(R"({"streak":4,"word":"BANANA","drawingUrls":["daily/1"]})");
    GameboardGuessingController& guess = play(GameboardModel::STATE_DAILY_GUESS, view);
    EXPECT_EQ(rig.shell.screens.back(), 16);
    EXPECT_EQ(argumentsOf("getTrack"), std::vector<std::string>{"daily/1"});
    // The word is stored for the user as the mode starts, before a guess has been made.
    EXPECT_EQ(argumentsOf("setStringPropertyForCurrentUser"), (std::vector<std::string>{"lastWordGuessed", "BANANA"}));
    GuessingTestRig::tick();
    GuessingTestRig::submitGuess("BANANA");
    resultsShown();
    EXPECT_EQ(view.countOf("showSuccess"), 1);
    EXPECT_EQ(argumentsOf("grantCurrentUserCurrency"), (std::vector<std::string>{"soft", "50", "daily_guess/BANANA/4"}));
    EXPECT_EQ(argumentsOf("completeDailyGuess"), std::vector<std::string>{"true"});
    EXPECT_EQ(daily().streak, 5);
    // This value was captured inside showSuccess, so it proves that the streak was raised before
    // the results were shown and not merely by the end of the test.
    EXPECT_EQ(view.streakShown, 5);
    EXPECT_EQ(daily().correctCount, 1);
    // Nothing of a match: no track recorded, no move submitted.
    EXPECT_EQ(rig.host.count("submitMove"), 0u);
    // The transition's end is posted twice to show that the daily total is counted once and that
    // the reward is not granted again.
    GuessingTestRig::post(name::kTurnTransitionComplete);
    GuessingTestRig::post(name::kTurnTransitionComplete);
    EXPECT_EQ(argumentsOf("incrementIntPropertyForCurrentUser"), (std::vector<std::string>{"totalDailyGuesses", "1"}));
    EXPECT_EQ(rig.host.count("incrementIntPropertyForCurrentUser"), 1u);
    EXPECT_FALSE(guess.isActive());
    EXPECT_EQ(rig.host.count("grantCurrentUserCurrency"), 1u);

    // Clearing the log lets the counts and last calls below speak for the second play alone. The
    // data is loaded anew because the win has moved the streak to 5.
    rig.host.clearCalls();
    daily().processJSON(R"({"streak":4,"word":"BANANA","drawingUrls":["daily/1"]})");
    play(GameboardModel::STATE_DAILY_GUESS, view);
    passConfirmed();
    EXPECT_EQ(argumentsOf("completeDailyGuess"), std::vector<std::string>{"false"});
    EXPECT_EQ(daily().streak, 0);
    // A loss resets the streak before showFail runs, so the fail screen already reads 0.
    EXPECT_EQ(view.streakShown, 0);
    EXPECT_EQ(rig.host.count("grantCurrentUserCurrency"), 0u);

    // The last 32-bit streak day: paid by the largest order, and the streak stays at its limit.
    rig.host.clearCalls();
    // Adding one to INT_MAX would overflow a signed 32-bit integer, so the streak has to stop
    // there. No product has so high an order, so r3 with order 7 pays hard 2.
    daily().processJSON(R"({"streak":2147483647,"word":"BANANA","drawingUrls":["daily/1"]})");
    play(GameboardModel::STATE_DAILY_GUESS, view);
    GuessingTestRig::tick();
    GuessingTestRig::submitGuess("BANANA");
    resultsShown();
    EXPECT_EQ(argumentsOf("grantCurrentUserCurrency"),
              (std::vector<std::string>{"hard", "2", "daily_guess/BANANA/2147483647"}));
    EXPECT_EQ(daily().streak, INT_MAX);
}

TEST_F(SoloGuessTest, AQueuedGuessPaysItsFixedReward)
{
    // The reward comes from the data itself and not from the shop's products. With soft at 0 and
    // hard at 3, the last grant is hard 3, and its key is made of the word and the index, 7.
    queued().processJSON(R"({"word":"APPLE","index":7,"drawingUrls":["queue/7"],"reward":{"soft":0,"hard":3}})");
    play(GameboardModel::STATE_QUEUED_GUESS, view);
    EXPECT_EQ(rig.shell.screens.back(), 17);
    GuessingTestRig::tick();
    GuessingTestRig::submitGuess("APPLE");
    resultsShown();
    EXPECT_EQ(argumentsOf("grantCurrentUserCurrency"), (std::vector<std::string>{"hard", "3", "queued_guess/APPLE/7"}));
    EXPECT_EQ(argumentsOf("completeQueuedGuess"), std::vector<std::string>{"true"});
    // rfind with start 0 returns 0 only when the text begins with the prefix, so what follows the
    // last slash is left unchecked.
    EXPECT_EQ(argumentsOf("trackAction").front().rfind("correct/APPLE/7/", 0), 0u);

    rig.host.clearCalls();
    // The queued data is not loaded again: the model still holds APPLE, and the same guess can be
    // started a second time.
    play(GameboardModel::STATE_QUEUED_GUESS, view);
    passConfirmed();
    EXPECT_EQ(argumentsOf("completeQueuedGuess"), std::vector<std::string>{"false"});
    EXPECT_EQ(rig.host.count("grantCurrentUserCurrency"), 0u);
}

TEST_F(SoloGuessTest, AChallengeReportsItsLeaderboardValue)
{
    // The type decides the reported value. Streak and countdown report the new streak, 4 + 1 = 5,
    // and a stopwatch reports its final time unchanged, 75000. The tracked value is the time
    // divided by 1000, so 12000 gives 12, and it stays -1 when no clock ran. Only the stopwatch
    // leaves the streak out of the tracked path.
    const struct {
        const char* type;
        int32_t streak;
        int32_t stoppedAt;
        const char* tracked;
        const char* trackedValue;
        const char* reported;
    } rows[] = {
        {"streak", 4, -1, "guess_challenge/gameboard/challenge_completed/streak/a1/5", "-1", "5"},
        {"countdown", 4, 12000, "guess_challenge/gameboard/challenge_completed/countdown/a1/5", "12", "5"},
        {"stopwatch", 0, 75000, "guess_challenge/gameboard/challenge_completed/stopwatch/a1", "75", "75000"},
        // The streak after INT_MAX stays INT_MAX.
        {"streak", INT_MAX, -1, "guess_challenge/gameboard/challenge_completed/streak/a1/2147483647", "-1", "2147483647"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + std::to_string(row.streak));
        rig.host.clearCalls();
        challenge().processJSON(std::string(R"({"word":"SUN","drawingUrls":["challenge/1"],"assetID":"a1","guessType":")")
                                + row.type + R"(","timeConstraint":30000,"streak":)" + std::to_string(row.streak) + "}");
        // A fresh log is needed for each row, because finalTime latches and the previous row's
        // time would otherwise stay. The clock is set afterwards, since the assignment resets it
        // to -1.
        view = ChallengeViewLog();
        view.clock = row.stoppedAt;
        play(GameboardModel::STATE_GUESS_CHALLENGE, view);
        EXPECT_EQ(rig.shell.screens.back(), 18);
        GuessingTestRig::tick();
        GuessingTestRig::submitGuess("SUN");
        // Checked before the result ticks: the clock stops at the moment of the answer, so the
        // wait for the results adds nothing to the player's time.
        EXPECT_EQ(view.countOf("stopTimeCounter"), 1);
        resultsShown();
        EXPECT_EQ(std::to_string(view.result), row.reported);
        EXPECT_EQ(argumentsOf("track"), (std::vector<std::string>{row.tracked, row.trackedValue}));
        EXPECT_EQ(argumentsOf("completeGuessChallenge"), std::vector<std::string>{row.reported});
        EXPECT_EQ(rig.host.count("completeGuessChallenge"), 1u);
        EXPECT_EQ(rig.host.count("grantCurrentUserCurrency"), 0u);
    }
}

TEST_F(SoloGuessTest, AChallengeLostToTheClockOrAPassReportsMinusOne)
{
    challenge().processJSON(R"({"word":"SUN","drawingUrls":["challenge/1"],"guessType":"countdown","timeConstraint":30000})");
    play(GameboardModel::STATE_GUESS_CHALLENGE, view);
    GuessingTestRig::tick();
    // The expired clock loses the challenge at once, and -1 is reported in place of a streak or a
    // time.
    GuessingTestRig::post(name::kGuessingTimerDone);
    EXPECT_EQ(view.countOf("showFail"), 1);
    EXPECT_EQ(argumentsOf("completeGuessChallenge"), std::vector<std::string>{"-1"});
    // Too late to answer: no second outcome.
    GuessingTestRig::submitGuess("SUN");
    // The timer is posted again after the late answer. The count of one below therefore covers
    // three possible second outcomes: the answer, the repeated timer and the ticks that would show
    // results.
    GuessingTestRig::post(name::kGuessingTimerDone);
    resultsShown();
    EXPECT_EQ(rig.host.count("completeGuessChallenge"), 1u);

    rig.host.clearCalls();
    play(GameboardModel::STATE_GUESS_CHALLENGE, view);
    passConfirmed();
    EXPECT_EQ(argumentsOf("completeGuessChallenge"), std::vector<std::string>{"-1"});
    // The tracked texts are gathered in call order. Comparing the whole list shows that the
    // request and the confirmation are tracked separately, in that order, and that a pass tracks
    // no completed challenge.
    const std::vector<std::string> tracked = [&] {
        std::vector<std::string> texts;
        for (const RecordedCall& call : rig.host.callsOf("track")) {
            texts.push_back(call.arguments[0]);
        }
        return texts;
    }();
    EXPECT_EQ(tracked, (std::vector<std::string>{"guess_challenge/gameboard/give_up_attempted/countdown",
                                                 "guess_challenge/gameboard/give_up_followed_through/countdown"}));
}

TEST_F(SoloGuessTest, AnUnplayableDrawingWinsNothing)
{
    const struct {
        const char* why;
        const char* url;
        const char* word;
    } rows[] = {
        {"empty word in the data and the drawing", "challenge/empty-word", ""},
        {"the download fails", "challenge/missing", "SUN"},
    };
    rig.host.answerTrack("challenge/empty-word", GuessingTestRig::drawing(""));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        rig.host.clearCalls();
        // Position 2 is just after the opening bracket and quote, and 11 is the length of
        // challenge/1, so only the path is replaced and the JSON around it stays valid.
        const std::string urls = std::string(R"(["challenge/1"])").replace(2, 11, row.url);
        challenge().processJSON(std::string(R"({"guessType":"stopwatch","timeConstraint":60000,"word":")") + row.word
                                + R"(","drawingUrls":)" + urls + "}");
        view = ChallengeViewLog();
        auto& running = static_cast<GameboardGuessChallengeController&>(play(GameboardModel::STATE_GUESS_CHALLENGE, view));
        // The guess equals the word in the data. In the first row both are empty, so a plain
        // comparison would call it a win, and the test shows that it is not one.
        GuessingTestRig::submitGuess(row.word);
        GuessingTestRig::tick();
        EXPECT_EQ(argumentsOf("showError").size(), 1u);
        // A drawing that cannot be played reports -2, which keeps it apart from the -1 of a lost
        // challenge.
        EXPECT_EQ(argumentsOf("completeGuessChallenge"), std::vector<std::string>{"-2"});
        EXPECT_EQ(argumentsOf("track"),
                  (std::vector<std::string>{"guess_challenge/post_leaderboard/-2/stopwatch/0/0", "-1"}));
        EXPECT_GE(view.countOf("stopTimeCounter"), 1);
        // The pass now leaves the game.
        rig.host.clearCalls();
        // The outcome has already been reported, so this pass must not report another. The
        // confirmation is left unanswered, which shows that the quit flag is set by then.
        GuessingTestRig::post(name::kPass);
        EXPECT_EQ(argumentsOf("showConfirmation")[0], "true");
        EXPECT_EQ(rig.host.count("completeGuessChallenge"), 0u);
        EXPECT_TRUE(running.getQuitOnPass());
        EXPECT_EQ(view.countOf("showSuccess"), 0);
    }

    // The daily guess: the error, and never a win or a reward.
    rig.host.clearCalls();
    // The data has no word and its path has no answer, so the empty guess below would match the
    // missing word if only the texts were compared.
    daily().processJSON(R"({"streak":2,"drawingUrls":["daily/missing"]})");
    play(GameboardModel::STATE_DAILY_GUESS, view);
    GuessingTestRig::submitGuess("");
    GuessingTestRig::tick(1.0f, 5);
    EXPECT_EQ(rig.host.count("showError"), 1u);
    EXPECT_EQ(rig.host.count("grantCurrentUserCurrency"), 0u);
    EXPECT_EQ(rig.host.count("completeDailyGuess"), 0u);
}

TEST_F(SoloGuessTest, SkipInTheChallengePlaysTheDrawingToItsEnd)
{
    rig.host.answerTrack("challenge/long", GuessingTestRig::drawing("SUN", 100, 3, "en", 2000));
    challenge().processJSON(R"({"word":"SUN","drawingUrls":["challenge/long"],"guessType":"streak"})");
    GameboardGuessingController& guess = play(GameboardModel::STATE_GUESS_CHALLENGE, view);
    guess.setFastPlay(true);
    // Thirty ticks of a sixtieth are half a second, enough for fast play to finish this drawing.
    // The view must have received something drawn, so skipping does not simply drop the strokes.
    GuessingTestRig::tick(1.0f / 60, 30);
    EXPECT_FALSE(guess.getDrawingParser().getIsPlaying());
    EXPECT_FALSE(view.drawn.empty());
    // The right answer still wins.
    GuessingTestRig::submitGuess("SUN");
    resultsShown();
    // No streak was given, so it counts as 0 and the win reports 1.
    EXPECT_EQ(argumentsOf("completeGuessChallenge"), std::vector<std::string>{"1"});
}

} // namespace
