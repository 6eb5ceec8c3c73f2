// The bars of the gameboard screens in the started game: the challenge clock of each kind of
// challenge, stepped by the scheduler's frames, with its pause, stop and back key, and the
// balance bar following the host's balances and its shop.

#include "GameShellTest.h"

#include "gameboard/GameboardNotificationNames.h"
#include "screens/BalanceInfoBar.h"
#include "screens/EmptyGameboardNavBar.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SurfaceRenderer.h"

#include <string>
#include <vector>

namespace {

namespace name = GameboardNotificationName;

// Starts the game and then records four notifications in posts, in the order they arrive. kUnpause
// is not among them, so the one that clock() posts never shows up in a comparison.
class GameboardBarsTest : public GameShellTest {
protected:
    void SetUp() override
    {
        GameShellTest::SetUp();
        host.answer("formatLocalizedStringWithName", "Streak");
        createSurface(320, 480);
        ASSERT_TRUE(runUntilStarted());
        // The observers are added after the start, so nothing posted during start-up is recorded.
        for (const char* notification : {name::kGuessingTimerDone, name::kPass, name::kQuitGame, name::kReturnFromShop}) {
            engine::NotificationCenter::sharedNotificationCenter()->addObserver(
                this, notification, [this, notification](void*) { posts.push_back(notification); });
        }
    }
    void TearDown() override
    {
        // The observers capture this and write to posts, so they go before the engine is taken
        // down and the fixture dies.
        engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
        GameShellTest::TearDown();
    }

    // Puts a bar with its challenge into the running scene and starts it. setChallenge alone
    // leaves the clock standing; the Unpause post sets it going, so it has to come last. The limit
    // is in milliseconds.
    EmptyGameboardNavBar* clock(int type, int32_t limit)
    {
        EmptyGameboardNavBar* bar = EmptyGameboardNavBar::create();
        bar->setChallenge(type, limit, 4);
        engine::Director::sharedDirector()->getRunningScene()->addChild(bar, 100);
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kUnpause);
        return bar;
    }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 2.5 s is 150 frames
    // and 0.9 s is 54.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    int count(const char* notification) const
    {
        int n = 0;
        for (const std::string& p : posts) {
            // One side is a std::string, so this compares the text and not the pointers.
            n += p == notification;
        }
        return n;
    }

    std::vector<std::string> posts;
};

// Each row runs a new bar past its limit and checks the ring, the counter and the final time.
TEST_F(GameboardBarsTest, EachChallengeClockRunsItsWayAndRingsOnce)
{
    const struct {
        int type;
        int32_t limit;
        const char* shownAtStart;
        float secondsToRing; // < 0: never rings
        int32_t finalTime;
    } rows[] = {
        {EmptyGameboardNavBar::GUESS_TYPE_COUNTDOWN, 5000, "0:05", 5.0f, 0},
        {EmptyGameboardNavBar::GUESS_TYPE_STOPWATCH, 3000, "0:00", 3.0f, 3000},
        {EmptyGameboardNavBar::GUESS_TYPE_STREAK, 5000, "", -1.0f, -1},
        // An unknown kind is a streak challenge.
        {7, 5000, "", -1.0f, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("type " + std::to_string(row.type));
        posts.clear();
        EmptyGameboardNavBar* bar = clock(row.type, row.limit);
        EXPECT_EQ(bar->getTimeLabel()->getString(), row.shownAtStart);
        EXPECT_EQ(bar->isTimerRunning(), row.secondsToRing > 0);
        if (row.secondsToRing > 0) {
            // Stops half a second short of the limit and then goes half a second past it. For the
            // 5 s countdown that is 270 frames without a ring, then 60 more with exactly one.
            seconds(row.secondsToRing - 0.5f);
            EXPECT_EQ(count(name::kGuessingTimerDone), 0);
            seconds(1.0f);
            EXPECT_EQ(count(name::kGuessingTimerDone), 1);
            EXPECT_FALSE(bar->isTimerRunning());
            // A counter of -1 means that no clock is running. The result is kept apart, in the
            // final time: 0 for a countdown that ran out, the limit itself for a stopwatch that
            // reached it.
            EXPECT_EQ(bar->getTimeCounter(), -1);
            EXPECT_EQ(bar->getFinalTimeCounter(), row.finalTime);
            // Three more seconds would show a clock that rings again after its end.
            seconds(3);
            EXPECT_EQ(count(name::kGuessingTimerDone), 1);
        } else {
            // Six seconds go past the row's 5 s limit, so a streak that obeyed the limit would
            // have rung by now.
            seconds(6);
            EXPECT_TRUE(posts.empty());
            EXPECT_EQ(bar->getFinalTimeCounter(), row.finalTime);
        }
        // The bar leaves the scene before the next row, whose Unpause and frames would otherwise
        // reach two bars and mix their rings in posts.
        bar->removeFromParentAndCleanup(true);
    }
}

TEST_F(GameboardBarsTest, APausedClockHoldsItsTimeAndAStoppedOneKeepsItsFinalTime)
{
    EmptyGameboardNavBar* bar = clock(EmptyGameboardNavBar::GUESS_TYPE_STOPWATCH, 60000);
    seconds(2.5f);
    // The counter moves in whole seconds, so 2.5 s of frames read as 2000.
    EXPECT_EQ(bar->getTimeCounter(), 2000);
    bar->pauseTimeCounter();
    seconds(3);
    EXPECT_EQ(bar->getTimeCounter(), 2000);
    bar->restartTimeCounter();
    seconds(1.2f);
    // 2.5 s before the pause and 1.2 s after it make 3.7 s, which reads as 3000. Had the 3 s of
    // pause counted, it would be 6.7 s and read 6000.
    EXPECT_EQ(bar->getTimeCounter(), 3000);
    EXPECT_EQ(bar->getTimeLabel()->getString(), "0:03");

    // Stopping moves the time reached into the final time and sets the counter to -1, which the
    // last check of this test still finds.
    bar->stopTimeCounter();
    EXPECT_EQ(bar->getFinalTimeCounter(), 3000);
    // A second stop (a give-up after the win) and a restart leave the result alone.
    bar->stopTimeCounter();
    bar->restartTimeCounter();
    seconds(2);
    EXPECT_EQ(bar->getFinalTimeCounter(), 3000);
    EXPECT_EQ(bar->getTimeCounter(), -1);
}

// A round of the clock as scripted frames: what it shows and counts after each step, and when it
// rings. Pauses and later "Unpause" posts (the info area, a cancelled question) neither reset
// nor freeze it, and each round takes its own kind and limit.
TEST_F(GameboardBarsTest, TheClockFollowsAScriptOfFramesPausesAndUnpauses)
{
    enum Op { FRAMES, PAUSE, RESTART, UNPAUSE, STOP, ROUND };
    // One operation and what the bar must show straight after it: the label, the counter in
    // milliseconds and the rings since the script began. Operations that take no time carry 0
    // seconds.
    struct Step {
        Op op;
        float seconds; // FRAMES: how long; ROUND: the new limit in seconds
        const char* label;
        int32_t counter;
        int rings;
    };
    // Step times add up within a script. In the first one, 1 + 28 + 0.9 s is 29.9 s, so the
    // countdown still shows 0:01; the next 0.2 s carries it past 30 s, and it rings and clears its
    // label. A finalTime of -1 belongs to a script that ends with its clock still running.
    const struct {
        const char* name;
        int type;
        int32_t limit;
        std::vector<Step> steps;
        int32_t finalTime;
    } scripts[] = {
        {"countdown to its end", EmptyGameboardNavBar::GUESS_TYPE_COUNTDOWN, 30000,
         {{FRAMES, 1, "0:29", 29000, 0}, {FRAMES, 28, "0:01", 1000, 0}, {FRAMES, 0.9f, "0:01", 1000, 0},
          {FRAMES, 0.2f, "", -1, 1}, {FRAMES, 3, "", -1, 1}},
         0},
        {"stopwatch stopped by a right answer", EmptyGameboardNavBar::GUESS_TYPE_STOPWATCH, 120000,
         {{FRAMES, 75.1f, "1:15", 75000, 0}, {STOP, 0, "1:15", -1, 0}, {STOP, 0, "1:15", -1, 0},
          {UNPAUSE, 0, "1:15", -1, 0}, {FRAMES, 2, "1:15", -1, 0}},
         75000},
        {"stopwatch to its limit", EmptyGameboardNavBar::GUESS_TYPE_STOPWATCH, 3000,
         {{FRAMES, 2.5f, "0:02", 2000, 0}, {FRAMES, 1, "0:03", -1, 1}}, 3000},
        {"a second Unpause resumes and never resets", EmptyGameboardNavBar::GUESS_TYPE_COUNTDOWN, 30000,
         {{FRAMES, 10.1f, "0:20", 20000, 0}, {UNPAUSE, 0, "0:20", 20000, 0}, {PAUSE, 0, "0:20", 20000, 0},
          {UNPAUSE, 0, "0:20", 20000, 0}, {FRAMES, 1, "0:19", 19000, 0}},
         -1},
        // Pausing every 0.6 s keeps the part of a second already run: three cycles are 1.8 s.
        {"pauses keep the running second", EmptyGameboardNavBar::GUESS_TYPE_STOPWATCH, 60000,
         {{FRAMES, 0.6f, "0:00", 0, 0}, {PAUSE, 0, "0:00", 0, 0}, {FRAMES, 5, "0:00", 0, 0},
          {RESTART, 0, "0:00", 0, 0}, {FRAMES, 0.6f, "0:01", 1000, 0}, {PAUSE, 0, "0:01", 1000, 0},
          {RESTART, 0, "0:01", 1000, 0}, {FRAMES, 0.6f, "0:01", 1000, 0}, {PAUSE, 0, "0:01", 1000, 0},
          {RESTART, 0, "0:01", 1000, 0}, {FRAMES, 0.3f, "0:02", 2000, 0}},
         -1},
        // The next round with another limit: its own limit, from its own start.
        {"each round its own limit", EmptyGameboardNavBar::GUESS_TYPE_COUNTDOWN, 30000,
         {{FRAMES, 4.1f, "0:26", 26000, 0}, {ROUND, 5, "", -1, 0}, {FRAMES, 2, "", -1, 0},
          {UNPAUSE, 0, "0:05", 5000, 0}, {FRAMES, 5.1f, "", -1, 1}},
         0},
    };
    for (const auto& script : scripts) {
        SCOPED_TRACE(script.name);
        posts.clear();
        EmptyGameboardNavBar* bar = clock(script.type, script.limit);
        int step = 0;
        for (const Step& s : script.steps) {
            // Names the script's step in a failure message, counted from 0, since all steps share
            // the same three checks.
            SCOPED_TRACE("step " + std::to_string(step++));
            switch (s.op) {
            case FRAMES: seconds(s.seconds); break;
            case PAUSE: bar->pauseTimeCounter(); break;
            case RESTART: bar->restartTimeCounter(); break;
            case UNPAUSE:
                engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kUnpause);
                break;
            case STOP: bar->stopTimeCounter(); break;
            // Sets a new limit on the same bar: 5 becomes 5000 ms. The old countdown is dropped
            // and the counter stays at -1, even over 2 s of frames, until the next UNPAUSE starts
            // it from 5000.
            case ROUND: bar->setChallenge(script.type, int32_t(s.seconds * 1000), 4); break;
            }
            // The label and the counter are checked apart because they part ways at a stop: the
            // stopwatch keeps showing 1:15 while its counter is already -1.
            EXPECT_EQ(bar->getTimeLabel()->getString(), s.label);
            EXPECT_EQ(bar->getTimeCounter(), s.counter);
            EXPECT_EQ(count(name::kGuessingTimerDone), s.rings);
        }
        EXPECT_EQ(bar->getFinalTimeCounter(), script.finalTime);
        bar->removeFromParentAndCleanup(true);
    }
}

// The same key gives two results, chosen by whether a clock is running. Comparing the whole of
// posts also proves that one press posts nothing else.
TEST_F(GameboardBarsTest, TheBackKeyGivesUpWhileTheClockRunsAndLeavesOtherwise)
{
    EmptyGameboardNavBar* bar = clock(EmptyGameboardNavBar::GUESS_TYPE_COUNTDOWN, 30000);
    EXPECT_TRUE(engine::SurfaceRenderer::shared().backKey());
    EXPECT_EQ(posts, std::vector<std::string>{name::kPass});
    bar->stopTimeCounter();
    // Drops the kPass of the first press, so that the next comparison sees the second press alone.
    posts.clear();
    EXPECT_TRUE(engine::SurfaceRenderer::shared().backKey());
    EXPECT_EQ(posts, std::vector<std::string>{name::kQuitGame});
    // A streak challenge has no running clock: the back key asks to leave.
    bar->removeFromParentAndCleanup(true);
    // The first bar has left the scene, so this one alone can answer the key. clock() posts
    // Unpause here too, but a streak has nothing to start.
    clock(EmptyGameboardNavBar::GUESS_TYPE_STREAK, 30000);
    posts.clear();
    EXPECT_TRUE(engine::SurfaceRenderer::shared().backKey());
    EXPECT_EQ(posts, std::vector<std::string>{name::kQuitGame});
}

// The bar asks the host for its balance when it is made, on kCurrencyUpdate and when the shop
// answers. The test changes the host's answer before each of these and reads the label after it.
TEST_F(GameboardBarsTest, TheBalanceBarFollowsTheHostAndItsShop)
{
    host.answer("getCurrentUserCurrencyQuantity", {"soft"}, 120);
    host.answer("getCurrentUserCurrencyQuantity", {"hard"}, 7);
    // The formatted text depends on the amount passed, so the label shows which balance the bar
    // has read.
    host.answer("formatLocalizedStringWithName", {"Game", "BALANCE_SOFT", "amount", "120"}, "120 coins");
    host.answer("formatLocalizedStringWithName", {"Game", "BALANCE_SOFT", "amount", "90"}, "90 coins");
    BalanceInfoBar* bar = BalanceInfoBar::create();
    engine::Director::sharedDirector()->getRunningScene()->addChild(bar, 100);
    EXPECT_EQ(bar->getSoftLabel()->getString(), "120 coins");

    host.answer("getCurrentUserCurrencyQuantity", {"soft"}, 90);
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kCurrencyUpdate);
    EXPECT_EQ(bar->getSoftLabel()->getString(), "90 coins");

    // Two touches before the host has answered must open the shop once: the second is ignored
    // while the first request is pending.
    bar->getShopButton()->sendActionsForControlEvents(kControlEventTouchUpInside);
    bar->getShopButton()->sendActionsForControlEvents(kControlEventTouchUpInside);
    EXPECT_EQ(host.count("showShop"), 1u);
    // No kCurrencyUpdate is posted for this change, so the new label can come only from the bar
    // reading the balance again when the shop answers.
    host.answer("getCurrentUserCurrencyQuantity", {"soft"}, 120);
    EXPECT_TRUE(host.respond("showShop", "{}"));
    EXPECT_EQ(bar->getSoftLabel()->getString(), "120 coins");
    EXPECT_EQ(posts, std::vector<std::string>{name::kReturnFromShop});
    // A late second answer does nothing.
    host.respond("showShop", "{}");
    EXPECT_EQ(posts.size(), 1u);
}

} // namespace
