/*
 * Runs the guess challenge's clock on top of the plain navigation bar. `setChallenge` resets the
 * round, and the first unpause notification starts the clock through `onInfoRemoved`. Frame time
 * then flows from `advance` to `tick` in whole seconds until the limit ends the round.
 * `timerRunning` says that a round's clock is alive, even while paused, whereas `ticking` says
 * that frames are being counted; pausing clears only the second.
 */
#include "screens/EmptyGameboardNavBar.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/NumberConversion.h"
#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"

#include <cstdio>

namespace name = GameboardNotificationName;

EmptyGameboardNavBar* EmptyGameboardNavBar::create()
{
    return engine::createAutoreleased<EmptyGameboardNavBar>();
}

bool EmptyGameboardNavBar::init()
{
    if (!GameboardNavBar::init()) {
        return false;
    }
    timeLabel = StyledLabel::create("", ScreenTextStyles::kNavTitle);
    if (!timeLabel) {
        return false;
    }
    // Anchored at its right edge, the text grows to the left and keeps its margin from the bar's
    // end.
    timeLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    timeLabel->setPosition(getContentSize().width - 8 * ViewMetrics::scaleFactor, getContentSize().height / 2);
    addChild(timeLabel);
    displaySpecialModeInfo(GameboardModel::STATE_GUESS_CHALLENGE);
    return true;
}

void EmptyGameboardNavBar::onEnter()
{
    GameboardNavBar::onEnter();
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, name::kUnpause,
                                                                        [this](void*) { onInfoRemoved(); });
}

void EmptyGameboardNavBar::onExit()
{
    engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, name::kUnpause);
    GameboardNavBar::onExit();
}

void EmptyGameboardNavBar::setChallenge(int type, int32_t timeLimit, int32_t challengeStreak)
{
    guessType = (type == GUESS_TYPE_COUNTDOWN || type == GUESS_TYPE_STOPWATCH) ? type : GUESS_TYPE_STREAK;
    timerLimit = timeLimit;
    streak = challengeStreak;
    unschedule(kTickKey);
    ticking = false;
    timerRunning = false;
    roundStarted = false;
    elapsedMs = 0;
    finalTimeCounter = -1;
    // Cleared before the label is updated, since in stopwatch mode -1 would show as "0:00" and not
    // as blank.
    stopwatchMode = false;
    updateTimeCounter(-1);
}

void EmptyGameboardNavBar::onInfoRemoved()
{
    if (roundStarted) {
        restartTimeCounter();
        return;
    }
    roundStarted = true;
    // A stopwatch challenge shows a streak of 0, whatever was passed in.
    const int shownStreak = guessType == GUESS_TYPE_STOPWATCH ? 0 : streak;
    setTexts(getTitleLabel()->getString(),
             CSMBridgeGameToApp::getBridge()->formatLocalizedStringWithName("Game", "NAVBAR_STREAK", "streak",
                                                                            std::to_string(shownStreak)));
    stopwatchMode = guessType == GUESS_TYPE_STOPWATCH;
    finalTimeCounter = -1;
    elapsedMs = 0;
    if (guessType == GUESS_TYPE_STREAK) {
        updateTimeCounter(-1);
        return;
    }
    updateTimeCounter(stopwatchMode ? 0 : timerLimit);
    timerRunning = true;
    scheduleTick();
}

void EmptyGameboardNavBar::updateTimeCounter(int32_t ms)
{
    timeCounter = ms;
    // A stopwatch shows "0:00" from the start, but a countdown goes blank below one second.
    // Minutes wrap at the hour: 3725000 ms shows as "2:05".
    if (stopwatchMode || ms > 999) {
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d", (ms / 60000) % 60, (ms / 1000) % 60);
        timeLabel->setString(text);
    } else {
        timeLabel->setString("");
    }
}

void EmptyGameboardNavBar::scheduleTick()
{
    unschedule(kTickKey);
    schedule(kTickKey, [this](float dt) { advance(dt); });
    ticking = true;
}

void EmptyGameboardNavBar::advance(float dt)
{
    elapsedMs += double(dt) * 1000.0;
    // A long frame can hold several seconds: 2.5 s gives two ticks and leaves 500 ms. The flag is
    // tested again each time because a tick may stop the clock.
    while (timerRunning && elapsedMs >= kTickMs) {
        elapsedMs -= kTickMs;
        tick();
    }
}

void EmptyGameboardNavBar::tick()
{
    updateTimeCounter(saturatingAdd(timeCounter, stopwatchMode ? 1000 : -1000));
    // A countdown from 3000 passes 2000 and 1000 and stops at 0; one from 2500 stops at 500. A
    // stopwatch stops on reaching its limit.
    const bool goesOn = stopwatchMode ? timeCounter < timerLimit : timeCounter >= 1000;
    if (!goesOn) {
        // Stopped before posting, so that observers find the final time already stored.
        stopTimeCounter();
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kGuessingTimerDone);
    }
}

void EmptyGameboardNavBar::restartTimeCounter()
{
    if (timeCounter == -1 || !timerRunning || ticking) {
        return;
    }
    scheduleTick();
}

void EmptyGameboardNavBar::pauseTimeCounter()
{
    if (timeCounter == -1 || !ticking) {
        return;
    }
    unschedule(kTickKey);
    ticking = false;
}

void EmptyGameboardNavBar::stopTimeCounter()
{
    // A second stop must not overwrite the final time with -1. The label is not touched here, so
    // it keeps its last text.
    if (timerRunning) {
        finalTimeCounter = timeCounter;
    }
    timeCounter = -1;
    unschedule(kTickKey);
    ticking = false;
    timerRunning = false;
}

void EmptyGameboardNavBar::keyBackClicked()
{
    // A paused clock still counts as running, so the back key gives up then too.
    if (timerRunning) {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kPass);
    } else {
        GameboardNavBar::keyBackClicked();
    }
}
