// screens/EmptyGameboardNavBar.h
#pragma once

// The navigation bar of the guess challenge: the plain bar with the challenge's clock at its
// right. Until the challenge's intro is dismissed ("GameboardNotification_Unpause", heard while
// the bar is in the running scene) the clock is stopped; then, by the challenge's type, it
// counts down from the time limit or up from 0 in steps of one second, or, for a streak
// challenge, shows no time at all. A countdown that falls below one second, or a stopwatch that
// reaches the limit, stops and posts "GameboardNotification_GuessingTimerDone" once.
//
// A round is what `setChallenge` begins: its type and limit hold for that round only, and its
// clock starts at the first "Unpause" after it; a later "Unpause" only resumes a paused clock.
// The clock adds up frame time in milliseconds while it runs, so paused time is left out and the
// part of a second already run is kept across a pause. The first stop keeps its final time.
//
// Times are whole milliseconds; -1 means stopped (`getTimeCounter`) or not stopped yet
// (`getFinalTimeCounter`). Only a timed challenge runs its clock: a streak challenge never
// counts as running, so its back key asks to leave instead of giving up. While the clock runs
// the back key posts "GameboardNotification_Pass" (giving up); otherwise it is the plain bar's.

#include "screens/GameboardNavBar.h"

#include <cstdint>

class EmptyGameboardNavBar : public GameboardNavBar {
public:
    enum GuessType { GUESS_TYPE_STREAK = 0, GUESS_TYPE_COUNTDOWN = 1, GUESS_TYPE_STOPWATCH = 2 };
    static constexpr double kTickMs = 1000.0;
    static constexpr const char* kTickKey = "challengeClock";

    static EmptyGameboardNavBar* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Begins a round of the challenge; a type outside the three counts as a streak challenge.
    void setChallenge(int guessType, int32_t timeLimit, int32_t challengeStreak);
    // The intro has gone: the streak is shown and a timed challenge's clock starts, once a round.
    void onInfoRemoved();

    void updateTimeCounter(int32_t ms);
    // Resumes a paused clock; a stopped one stays stopped.
    void restartTimeCounter();
    void pauseTimeCounter();
    void stopTimeCounter();
    int32_t getFinalTimeCounter() const { return finalTimeCounter; }
    int32_t getTimeCounter() const { return timeCounter; }
    bool isTimerRunning() const { return timerRunning; }
    bool isStopwatchMode() const { return stopwatchMode; }
    engine::LabelTTF* getTimeLabel() const { return timeLabel; }

    void keyBackClicked() override;

private:
    EmptyGameboardNavBar() = default;
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    // Adds a frame's time to the clock and moves it on by each whole second that has passed.
    void advance(float dt);
    void tick();
    void scheduleTick();

    engine::LabelTTF* timeLabel = nullptr;
    int32_t timeCounter = -1;
    int32_t finalTimeCounter = -1;
    int32_t timerLimit = 0;
    int32_t streak = 0;
    int guessType = GUESS_TYPE_STREAK;
    bool stopwatchMode = false;
    bool timerRunning = false;
    bool ticking = false;
    bool roundStarted = false;
    // Milliseconds run since the last whole second.
    double elapsedMs = 0;
};
