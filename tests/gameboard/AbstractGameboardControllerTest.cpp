// What every mode's controller inherits: pausing, results timing, leaving, the host's chat,
// language and shop screens, frame time, tracking, and silence while inactive.

#include "gameboard/AbstractGameboardController.h"

#include "GameboardTestDoubles.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/UserData.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"
#include "support/RecordingBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace name = GameboardNotificationName;
using Board = GameboardModel;

// Drives mode controllers through posted notifications, direct handler calls and hand-stepped
// frames, and reads the effects from three recorders: the host bridge, the rig's view and its
// shell. A test enters a mode through the rig, acts on it, then ticks the scheduler or answers a
// host request. Because a host request stays open until the test responds, an end or a new turn
// can be placed between question and answer. The notification centre and the director are shared
// singletons, so what a test registers there has to be removed before the next one runs.
class AbstractGameboardControllerTest : public ::testing::Test {
protected:
    // Observers registered by a test capture its local variables by reference, and those are
    // already gone when this runs. They are removed first, so nothing posted during the later
    // steps can reach them.
    void TearDown() override
    {
        center().removeAllObservers(this);
        // The rig is a fixture member and outlives this method, so the model is released by hand
        // while the director still exists.
        rig.model.reset();
        engine::Director::destroy();
    }

    static engine::NotificationCenter& center() { return *engine::NotificationCenter::sharedNotificationCenter(); }
    static void post(const char* notification) { center().postNotification(notification); }
    // Hand-stepped frames of the engine.
    static void tick(float seconds, int frames = 1)
    {
        // Each frame is a separate scheduler update. Quarter seconds are exact in binary floating
        // point, so twelve of them add up to exactly 3.0 and a test can stop one frame short of a
        // deadline.
        for (int i = 0; i < frames; ++i) {
            engine::Director::sharedDirector()->getScheduler().update(seconds);
        }
    }
    std::vector<std::string> hostActions() const
    {
        std::vector<std::string> actions;
        // Joins the first two arguments of each trackAction call, for example "back 1". It covers
        // the calls since the last clearCalls, so tests clear the log after entering a mode.
        for (const RecordedCall& call : host.callsOf("trackAction")) {
            actions.push_back(call.arguments[0] + " " + call.arguments[1]);
        }
        return actions;
    }

    // Declared before the rig, so it is constructed first and destroyed last; the controllers have
    // a host for their whole life.
    RecordingBridge host;
    GameboardRig rig;
};

// --- Silence while inactive

struct CommonNotification {
    const char* name;
    // Whether the controller visibly reacted (its own fields, the host, the view).
    std::function<bool(const TestController&, const RecordingBridge&, const TestView&)> reacted;
};

// Each predicate must be false on a fresh turn with cleared logs, otherwise it would prove nothing
// about the notification. The two unpause notifications have no row: on an unpaused turn they
// leave nothing to see.
const CommonNotification kCommonNotifications[] = {
    {name::kPause, [](const TestController& c, const RecordingBridge&, const TestView&) { return c.getPauseStatus(); }},
    {name::kPauseForTrash,
     [](const TestController& c, const RecordingBridge&, const TestView&) { return c.isPausedForTrash(); }},
    {name::kShowInfo,
     [](const TestController& c, const RecordingBridge&, const TestView& v) {
         // Comparing the whole list also fails if the screen is shown twice or another screen is
         // shown with it.
         return c.getPauseStatus() && v.calls == std::vector<std::string>{"showGameInfo"};
     }},
    {name::kShowChat,
     [](const TestController& c, const RecordingBridge& h, const TestView&) {
         return c.getPauseStatus() && h.count("showChat") == 1;
     }},
    {name::kShowLocale,
     [](const TestController& c, const RecordingBridge& h, const TestView&) {
         return c.getPauseStatus() && h.count("setLanguage") == 1;
     }},
    {name::kQuitGame,
     [](const TestController& c, const RecordingBridge& h, const TestView&) {
         // A TestController does not ask before leaving unless told to, so quitting ends the turn
         // within the post and tracks one action.
         return !c.isActive() && h.count("trackAction") == 1;
     }},
    {name::kDrawingPlaybackDone,
     [](const TestController& c, const RecordingBridge&, const TestView&) {
         return c.getResultsDelay() == AbstractGameboardController::kResultsDelayAfterPlayback;
     }},
};

TEST_F(AbstractGameboardControllerTest, OnlyTheRunningControllerReactsToTheCommonNotifications)
{
    for (const CommonNotification& n : kCommonNotifications) {
        SCOPED_TRACE(n.name);
        // Entering again for each row starts a new turn, which clears the pause, the shortened
        // delay or the ended state left by the row before.
        TestController& running = rig.enter(Board::STATE_MATCH_GUESS);
        // A controller that ran before and ended, and one never started.
        TestController& ended = rig.controllerOf(Board::STATE_DAILY_GUESS);
        TestController& idle = rig.controllerOf(Board::STATE_FEED_PLAYBACK);
        // Started and ended directly rather than through the rig, so the running controller stays
        // active meanwhile.
        ended.start(false);
        ended.end();
        // Cleared only now, because starting a controller already calls the host and would spoil
        // the counts in the predicates.
        host.clearCalls();
        rig.view.calls.clear();

        post(n.name);

        EXPECT_TRUE(n.reacted(running, host, rig.view));
        for (TestController* quiet : {&ended, &idle}) {
            EXPECT_FALSE(quiet->getPauseStatus());
            EXPECT_FALSE(quiet->isPausedForTrash());
            EXPECT_FALSE(quiet->isActive());
            // Guards against the playback notification shortening the delay of a controller that
            // is not running.
            EXPECT_EQ(quiet->getResultsDelay(), AbstractGameboardController::kResultsDelay);
        }
        // Quitting ends the running controller too, so that row expects no active controller and
        // the others expect one.
        EXPECT_EQ(rig.activeCount(), running.isActive() ? 1 : 0);
    }
}

TEST_F(AbstractGameboardControllerTest, EveryCommonHandlerIsInertWhileInactive)
{
    TestController& controller = rig.enter(Board::STATE_MATCH_GUESS);
    controller.end();
    host.clearCalls();
    for (const CommonNotification& n : kCommonNotifications) {
        post(n.name);
    }
    post(name::kUnpause);
    post(name::kUnpauseForTrash);
    // These three are called directly, so the handlers themselves must check for activity; being
    // deaf to notifications is not enough.
    controller.onShowWin();
    controller.onShowLose();
    controller.showShop(1, 2);
    // Five seconds is longer than the three-second results delay, so a results screen scheduled by
    // mistake would have appeared by now.
    tick(5.0f);

    EXPECT_FALSE(controller.getPauseStatus());
    EXPECT_FALSE(controller.isPausedForTrash());
    EXPECT_EQ(controller.getResultsDelay(), AbstractGameboardController::kResultsDelay);
    // An empty log covers every kind of host call, tracking and shop included.
    EXPECT_EQ(host.calls().size(), 0u);
    EXPECT_TRUE(rig.view.calls.empty());
    EXPECT_EQ(rig.model->result, Board::RESULT_NONE);
    EXPECT_EQ(rig.shell.returns, 0);
}


// --- Pausing

TEST_F(AbstractGameboardControllerTest, PauseFollowsTheNotificationsOnlyWhileActive)
{
    TestController& controller = rig.enter(Board::STATE_MATCH_PLAYBACK);
    post(name::kPause);
    EXPECT_TRUE(controller.getPauseStatus());
    post(name::kUnpause);
    EXPECT_FALSE(controller.getPauseStatus());
    // This pause is left on: it has to survive the trash pause and the end of the turn for the
    // check after setPause(false) to mean anything.
    controller.setPause(true);
    EXPECT_TRUE(controller.getPauseStatus());
    post(name::kPauseForTrash);
    EXPECT_TRUE(controller.isPausedForTrash());
    post(name::kUnpauseForTrash);
    EXPECT_FALSE(controller.isPausedForTrash());

    controller.end();
    controller.setPause(false);
    EXPECT_TRUE(controller.getPauseStatus()) << "setPause does nothing while inactive";
    controller.togglePause();
    EXPECT_FALSE(controller.getPauseStatus()) << "togglePause flips even while inactive";
    // Toggled back to paused so that the following start has a pause to clear.
    controller.togglePause();
    EXPECT_TRUE(controller.getPauseStatus());

    controller.start(false);
    EXPECT_FALSE(controller.getPauseStatus()) << "a new turn starts unpaused";
}

// --- Results

TEST_F(AbstractGameboardControllerTest, AWinShowsTheResultsAfterThreeSecondsOnce)
{
    TestController& controller = rig.enter(Board::STATE_MATCH_GUESS);
    // The first result decides the turn. The second win must not schedule another screen, and the
    // loss must not replace the win.
    controller.onShowWin();
    controller.onShowWin();
    controller.onShowLose();
    EXPECT_EQ(rig.model->result, Board::RESULT_WIN);

    // Eleven frames make 2.75 seconds, just short of the delay; the twelfth reaches 3.0 and shows
    // the screen.
    tick(0.25f, 11);
    EXPECT_TRUE(rig.view.calls.empty());
    tick(0.25f);
    EXPECT_EQ(rig.view.calls, std::vector<std::string>{"showSuccess"});
    // Five more seconds would expose a timer that repeats or a second one started by the repeated
    // win.
    tick(1.0f, 5);
    EXPECT_EQ(rig.view.calls, std::vector<std::string>{"showSuccess"});
}

TEST_F(AbstractGameboardControllerTest, AWinAfterThePlaybackEndedShowsTheResultsAfterOneSecond)
{
    TestController& controller = rig.enter(Board::STATE_MATCH_GUESS);
    // Must come before the win, so that the shorter delay is in force when the results are
    // scheduled. Three frames then make 0.75 seconds and the fourth reaches 1.0.
    post(name::kDrawingPlaybackDone);
    controller.onShowWin();
    tick(0.25f, 3);
    EXPECT_TRUE(rig.view.calls.empty());
    tick(0.25f);
    EXPECT_EQ(rig.view.calls, std::vector<std::string>{"showSuccess"});

    // The shortened delay belongs to one turn; entering the mode again restores the normal one.
    rig.enter(Board::STATE_MATCH_GUESS);
    EXPECT_EQ(controller.getResultsDelay(), AbstractGameboardController::kResultsDelay);
}

TEST_F(AbstractGameboardControllerTest, ALossShowsTheResultsAtOnceAndAWinAfterItIsIgnored)
{
    TestController& controller = rig.enter(Board::STATE_DAILY_GUESS);
    controller.onShowLose();
    // Checked without a tick: a loss shows its screen inside the call.
    EXPECT_EQ(rig.view.calls, std::vector<std::string>{"showFail"});
    controller.onShowWin();
    // Four seconds exceeds both results delays, so a win that was wrongly accepted would show
    // here.
    tick(1.0f, 4);
    EXPECT_EQ(rig.view.calls, std::vector<std::string>{"showFail"});
    EXPECT_EQ(rig.model->result, Board::RESULT_LOSE);
}

TEST_F(AbstractGameboardControllerTest, ResultsPendingAtTheEndOfATurnNeverReachTheNext)
{
    TestController& controller = rig.enter(Board::STATE_MATCH_GUESS);
    controller.onShowWin();
    // Two of the three seconds have passed when the next turn starts, so a timer that survived
    // would fire one second into it.
    tick(1.0f, 2);
    rig.enter(Board::STATE_MATCH_GUESS);
    tick(1.0f, 5);
    EXPECT_TRUE(rig.view.calls.empty());
    EXPECT_EQ(rig.model->result, Board::RESULT_NONE);

    controller.onShowWin();
    // The view is taken away while the results are pending. The result is stored at once by the
    // win, so it stays even though no screen can be shown.
    controller.setView(nullptr);
    tick(1.0f, 3);
    EXPECT_EQ(rig.model->result, Board::RESULT_WIN) << "results without a screen are skipped, not a crash";
}

// --- Info, chat, language and shop

TEST_F(AbstractGameboardControllerTest, ChatGoesToTheOpponentExceptInTheSoloModes)
{
    // Set once for all rows; the solo modes must send an empty partner although an opponent is
    // present in the model.
    rig.model->getOpponent().userId = "2002";
    const struct {
        Board::State state;
        const char* partner;
    } cases[] = {
        {Board::STATE_MATCH_WORD_SELECT, "2002"}, {Board::STATE_MATCH_GUESS, "2002"},
        {Board::STATE_MATCH_PLAYBACK, "2002"},    {Board::STATE_FEED_PLAYBACK, "2002"},
        {Board::STATE_FREE_DRAW, ""},             {Board::STATE_DAILY_GUESS, ""},
        {Board::STATE_DAILY_DRAW, ""},            {Board::STATE_QUEUED_GUESS, "2002"},
        {Board::STATE_GUESS_CHALLENGE, "2002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        TestController& controller = rig.enter(c.state);
        post(name::kShowChat);
        ASSERT_NE(host.last("showChat"), nullptr);
        EXPECT_EQ(host.last("showChat")->arguments, std::vector<std::string>{c.partner});
        EXPECT_TRUE(controller.getPauseStatus());
        // The chat stays open until the host answers, and it is this answer that resumes the game.
        // respond returning true shows that a request was waiting.
        EXPECT_TRUE(host.respond("showChat", "{}"));
        EXPECT_FALSE(controller.getPauseStatus());
    }
}

TEST_F(AbstractGameboardControllerTest, InfoPausesAndShowsTheGameInfo)
{
    TestController& controller = rig.enter(Board::STATE_DAILY_DRAW);
    post(name::kShowInfo);
    EXPECT_TRUE(controller.getPauseStatus());
    EXPECT_EQ(rig.view.calls, std::vector<std::string>{"showGameInfo"});
    // The rig's view object still exists and keeps its log, so an unchanged size shows that the
    // detached view was not called.
    controller.setView(nullptr);
    post(name::kShowInfo);
    EXPECT_EQ(rig.view.calls.size(), 1u);
}

// An empty locale marks an answer that must be refused.
struct LocaleAnswer {
    const char* answer;
    const char* locale;
};

TEST_F(AbstractGameboardControllerTest, TheLanguageAnswerPassesOnlyALocale)
{
    std::vector<std::string> locales;
    center().addObserver(this, name::kLocaleChange, [&](void* payload) {
        // The assertion returns from the lambda only. A null payload then leaves the list empty,
        // and the comparison below fails as well.
        ASSERT_NE(payload, nullptr);
        locales.push_back(static_cast<GameboardNotification*>(payload)->locale);
    });
    // The accepted rows are two letters, alone or followed by an underscore and two more, and
    // their case is kept as given. The others cover broken JSON, a wrong container or value type,
    // path characters and parts of the wrong length.
    const LocaleAnswer cases[] = {
        {R"({"locale":"fr_fr"})", "fr_fr"},
        {R"({"locale":"en"})", "en"},
        {R"({"locale":"PT_BR"})", "PT_BR"},
        {"not json", ""},
        {R"(["fr_fr"])", ""},
        {R"({"locale":7})", ""},
        {R"({"locale":"../../data/x"})", ""},
        {R"({"locale":"fr_fr/.."})", ""},
        {R"({"locale":"e"})", ""},
        {R"({"locale":"en_"})", ""},
        {R"({"locale":"english_us"})", ""},
    };
    TestController& controller = rig.enter(Board::STATE_MATCH_WORD_SELECT);
    for (const LocaleAnswer& c : cases) {
        SCOPED_TRACE(c.answer);
        locales.clear();
        post(name::kShowLocale);
        EXPECT_TRUE(controller.getPauseStatus());
        ASSERT_TRUE(host.respond("setLanguage", c.answer));
        EXPECT_FALSE(controller.getPauseStatus());
        // Exactly one change is posted per answer, even a refused one, so observers of the locale
        // change must cope with an empty locale.
        EXPECT_EQ(locales, std::vector<std::string>{c.locale});
    }
}

TEST_F(AbstractGameboardControllerTest, BackFromTheShopUnpausesAndTellsTheViews)
{
    int returns = 0;
    center().addObserver(this, name::kReturnFromShop, [&](void* payload) {
        // The return carries no data; observers must not read a payload.
        EXPECT_EQ(payload, nullptr);
        ++returns;
    });
    TestController& controller = rig.enter(Board::STATE_MATCH_WORD_SELECT);
    controller.showShop(3, -1);
    ASSERT_NE(host.last("showShop"), nullptr);
    // Numbers reach the host as decimal text, and the negative one passes through unchanged.
    EXPECT_EQ(host.last("showShop")->arguments, (std::vector<std::string>{"3", "-1"}));
    EXPECT_TRUE(controller.getPauseStatus());
    host.respond("showShop", "{}");
    EXPECT_FALSE(controller.getPauseStatus());
    EXPECT_EQ(returns, 1);
}

TEST_F(AbstractGameboardControllerTest, HostAnswersArrivingAfterTheEndDoNothing)
{
    int localeChanges = 0;
    int shopReturns = 0;
    center().addObserver(this, name::kLocaleChange, [&](void*) { ++localeChanges; });
    center().addObserver(this, name::kReturnFromShop, [&](void*) { ++shopReturns; });
    TestController& controller = rig.enter(Board::STATE_MATCH_WORD_SELECT);
    // With this set, quitting opens a question instead of ending the turn, which leaves a
    // confirmation pending along with the other requests.
    controller.asksBeforeLeaving = true;
    post(name::kShowLocale);
    controller.showShop(1, 10);
    post(name::kQuitGame);
    post(name::kShowChat);

    // A new turn of the same mode, still paused when the old answers come in.
    rig.enter(Board::STATE_MATCH_WORD_SELECT);
    // The mode has the same controller object for both turns, and it is active again, so checking
    // for activity alone would let the old answers through. Pausing it makes a wrong unpause
    // visible.
    controller.setPause(true);
    host.respond("setLanguage", R"({"locale":"de_de"})");
    host.respond("showShop", "{}");
    host.respond("showConfirmation", R"({"confirmed":true})");
    host.respond("showChat", "{}");

    EXPECT_EQ(localeChanges, 0);
    EXPECT_EQ(shopReturns, 0);
    EXPECT_EQ(rig.shell.returns, 0);
    EXPECT_TRUE(controller.isActive());
    EXPECT_TRUE(controller.getPauseStatus());

    // And after the mode has changed.
    rig.enter(Board::STATE_FREE_DRAW);
    host.respond("showChat", "{}");
    // Ending a turn does not clear its pause, so the flag set above is still there to show whether
    // a late answer touched it.
    EXPECT_TRUE(controller.getPauseStatus());
    EXPECT_FALSE(controller.isActive());
}

// --- Leaving the game

TEST_F(AbstractGameboardControllerTest, AModeThatDoesNotAskLeavesAtOnce)
{
    TestController& controller = rig.enter(Board::STATE_FEED_PLAYBACK);
    host.clearCalls();
    post(name::kQuitGame);
    EXPECT_EQ(host.count("showConfirmation"), 0u);
    EXPECT_EQ(hostActions(), std::vector<std::string>{"back 1"});
    EXPECT_EQ(rig.shell.returns, 1);
    EXPECT_FALSE(controller.isActive());
    // Leaving must run the end of the turn once, not once for the notification and again for the
    // return to the shell.
    EXPECT_EQ(controller.ends, 1);

    // The controller is inactive by now, so the second quit finds nobody to send the shell back.
    post(name::kQuitGame);
    EXPECT_EQ(rig.shell.returns, 1);
}

struct ConfirmationAnswer {
    const char* answer;
    bool leaves;
};

TEST_F(AbstractGameboardControllerTest, TheLeaveConfirmationLeavesOnlyOnATrueConfirmed)
{
    host.answer("getLocalizedString", {"Game", "COMMON_OK"}, "OK");
    host.answer("getLocalizedString", {"Game", "COMMON_CANCEL"}, "Cancel");
    // Only an object whose "confirmed" is the JSON boolean true leaves. The string "true", the
    // number 1, a missing key, plain text and an object wrapped in an array all count as no.
    const ConfirmationAnswer cases[] = {
        {R"({"confirmed":true})", true},     {R"({"confirmed":false})", false}, {R"({"confirmed":"true"})", false},
        {R"({"confirmed":1})", false},       {"{}", false},                     {"yes", false},
        {R"([{"confirmed":true}])", false},
    };
    for (const ConfirmationAnswer& c : cases) {
        SCOPED_TRACE(c.answer);
        TestController& controller = rig.enter(Board::STATE_MATCH_GUESS);
        controller.asksBeforeLeaving = true;
        // The shell's counter runs on through all rows, so each row compares with its own starting
        // value.
        const int returnsBefore = rig.shell.returns;
        post(name::kQuitGame);
        // The second quit arrives while the question is still open and must not open another.
        post(name::kQuitGame);
        ASSERT_EQ(host.count("showConfirmation"), 1u) << "one question at a time";
        EXPECT_EQ(host.last("showConfirmation")->arguments,
                  (std::vector<std::string>{"true", "Leave this game?", "OK", "Cancel"}));

        host.respond("showConfirmation", c.answer);

        EXPECT_EQ(rig.shell.returns, returnsBefore + (c.leaves ? 1 : 0));
        EXPECT_EQ(controller.isActive(), !c.leaves);
        // Unlike a mode that leaves at once, one that asks first tracks no "back" action, even
        // when the answer is yes.
        EXPECT_EQ(host.count("trackAction"), 0u);
        host.clearCalls();
    }
}

TEST_F(AbstractGameboardControllerTest, AFinishedTurnIgnoresTheBackKeyAndALateYes)
{
    TestController& controller = rig.enter(Board::STATE_DAILY_GUESS);
    controller.asksBeforeLeaving = true;
    post(name::kQuitGame);
    // The turn is finished between the question and the answer. The controller stays active, so it
    // is the finished state, not inactivity, that blocks both the late yes and the next quit.
    controller.finishTurn();
    host.respond("showConfirmation", R"({"confirmed":true})");
    post(name::kQuitGame);

    EXPECT_EQ(host.count("showConfirmation"), 1u);
    EXPECT_EQ(rig.shell.returns, 0);
    EXPECT_TRUE(controller.isActive());
}

TEST_F(AbstractGameboardControllerTest, TheBaseConfirmationTextsAreLocalisedAndItDoesNotAsk)
{
    host.answer("getLocalizedString", {"Game", "COMMON_OK"}, "D'accord");
    host.answer("getLocalizedString", {"Game", "COMMON_CANCEL"}, "Annuler");
    TestController& controller = rig.enter(Board::STATE_MATCH_GUESS);
    // The qualified name calls the base implementation without virtual dispatch, so no override
    // takes part. It returns false, meaning no question, yet still fills in the two button labels.
    EXPECT_FALSE(controller.AbstractGameboardController::setConfirmationStrings());
    EXPECT_EQ(controller.getConfirmMessage(), "");
    EXPECT_EQ(controller.getConfirmOkLabel(), "D'accord");
    EXPECT_EQ(controller.getConfirmCancelLabel(), "Annuler");
}

// --- Frame time

TEST_F(AbstractGameboardControllerTest, OnlyTheFirstLongFrameIsClamped)
{
    // clampDeltaTime changes its argument in place and returns whether it did. A frame of 0.2
    // seconds passes unchanged, while 0.5 is cut to a sixtieth.
    const struct {
        float dt;
        float used;
        bool clamped;
    } cases[] = {{0.5f, 1.0f / 60, true}, {0.2f, 0.2f, false}, {0.15f, 0.15f, false}, {0.0f, 0.0f, false}};
    for (const auto& c : cases) {
        float dt = c.dt;
        EXPECT_EQ(AbstractGameboardController::clampDeltaTime(dt), c.clamped) << c.dt;
        EXPECT_FLOAT_EQ(dt, c.used) << c.dt;
    }

    TestController& controller = rig.enter(Board::STATE_MATCH_GUESS);
    EXPECT_FLOAT_EQ(controller.advance(0.5f), 1.0f / 60);
    EXPECT_FLOAT_EQ(controller.advance(0.5f), 0.5f) << "once play has begun, long frames count in full";
    // Play time is now 1/60 + 0.5 + 0.15, about 0.667 seconds. The total is cut to whole seconds,
    // not rounded, so it still reads 0; adding 0.4 gives about 1.067 and it reads 1.
    controller.advance(0.15f);
    EXPECT_NEAR(controller.getPlayTime(), 1.0 / 60 + 0.65, 1e-6);
    EXPECT_EQ(controller.getTotalTime(), 0);
    controller.advance(0.4f);
    EXPECT_EQ(controller.getTotalTime(), 1);
    EXPECT_EQ(controller.getTrackingTimeValue(), "1");

    rig.enter(Board::STATE_MATCH_GUESS);
    EXPECT_EQ(controller.getPlayTime(), 0.0);
    EXPECT_FLOAT_EQ(controller.advance(0.3f), 1.0f / 60) << "every turn starts its time afresh";
}

// --- Tracking, currency and errors

TEST_F(AbstractGameboardControllerTest, EveryStartNamesItsTrackingPage)
{
    // Indexed by state minus one, so the order must follow the enum. A new state needs an entry
    // here, or the loop reads past the end.
    const char* const pages[] = {"matchwordselect", "matchguess", "matchplayback", "feedplayback", "freedraw",
                                 "dailyguess",      "dailydraw",  "queuedguess",   "guesschallenge"};
    for (int state = 1; state < Board::kStateCount; ++state) {
        rig.enter(static_cast<Board::State>(state));
        ASSERT_NE(host.last("setTrackingPage"), nullptr);
        EXPECT_EQ(host.last("setTrackingPage")->arguments, std::vector<std::string>{pages[state - 1]});
        EXPECT_EQ(AbstractGameboardController::getTrackingKingdom(state), pages[state - 1]);
    }
    // Values just outside the valid range, 1 to 9, give an empty page name.
    for (int state : {0, -1, 10}) {
        EXPECT_EQ(AbstractGameboardController::getTrackingKingdom(state), "") << state;
    }
}

TEST_F(AbstractGameboardControllerTest, ANormalTurnTracksItsActions)
{
    TestController& controller = rig.enter(Board::STATE_MATCH_GUESS);
    // A first frame of 0.1 seconds is too short to be clamped, so the next one counts in full:
    // 12.6 seconds in all, tracked as 12.
    controller.advance(0.1f);
    controller.advance(12.5f);
    host.clearCalls();

    controller.trackAction("guess", true);
    controller.trackAction("hint", false);
    // A string literal converts to bool more readily than to std::string. Without an overload for
    // C strings this call would pick the bool version and track the play time instead of "pencil".
    controller.trackAction("tool", "pencil");
    controller.trackAction("shop", std::string("ink"));

    EXPECT_EQ(hostActions(), (std::vector<std::string>{"guess/12 1", "hint 1", "tool/pencil 1", "shop/ink 1"}));
    EXPECT_EQ(host.operations(), std::vector<std::string>(4, "trackAction"));
    EXPECT_EQ(controller.getTrackingTurnValue(), "");
}

TEST_F(AbstractGameboardControllerTest, ATutorialActionIsTrackedOnTheTutorialPage)
{
    TestController& controller = rig.enter(Board::STATE_MATCH_WORD_SELECT);
    // This is the page the controller reads first and must put back last; otherwise later actions
    // of the turn would be counted on the tutorial page.
    host.answer("getTrackingPage", "matchwordselect");
    host.clearCalls();

    controller.trackTutorialAction("tutorial_step_2");

    EXPECT_EQ(host.operations(),
              (std::vector<std::string>{"getTrackingPage", "setTrackingPage", "trackAction", "setTrackingPage"}));
    const std::vector<RecordedCall> pages = host.callsOf("setTrackingPage");
    EXPECT_EQ(pages[0].arguments, std::vector<std::string>{"tutorial"});
    EXPECT_EQ(pages[1].arguments, std::vector<std::string>{"matchwordselect"});
    EXPECT_EQ(hostActions(), std::vector<std::string>{"tutorial_step_2 1"});
}

TEST_F(AbstractGameboardControllerTest, TheWordValueIsTheDatabaseIdOrTheWordItself)
{
    TestController& controller = rig.enter(Board::STATE_MATCH_GUESS);
    rig.model->word = "giraffe";
    // An id alone is not enough: until the word is marked as loaded, the text is used.
    rig.model->currentWord.id = 4321;
    EXPECT_EQ(controller.getTrackingWordValue(), "giraffe");
    rig.model->currentWord.loaded = true;
    EXPECT_EQ(controller.getTrackingWordValue(), "4321");
}

TEST_F(AbstractGameboardControllerTest, CurrencyAndDrawingErrorsGoToTheHost)
{
    host.answer("getLocalizedString", {"Game", "ERROR_DRAWINGDATA_INVALID"}, "This drawing cannot be shown.");
    TestController& controller = rig.enter(Board::STATE_DAILY_GUESS);
    host.clearCalls();

    controller.awardSoftCurrency(25, "daily_guess/17/3");
    controller.awardHardCurrency(2, "bonus");
    controller.notifyDrawingProcessorError();

    const std::vector<RecordedCall> grants = host.callsOf("grantCurrentUserCurrency");
    ASSERT_EQ(grants.size(), 2u);
    // The two grants differ in kind only by the first argument; amount and reason follow in the
    // same order.
    EXPECT_EQ(grants[0].arguments, (std::vector<std::string>{"soft", "25", "daily_guess/17/3"}));
    EXPECT_EQ(grants[1].arguments, (std::vector<std::string>{"hard", "2", "bonus"}));
    ASSERT_NE(host.last("showError"), nullptr);
    EXPECT_EQ(host.last("showError")->arguments, std::vector<std::string>{"This drawing cannot be shown."});
}

} // namespace
