// screens/GameboardGuessChallengeScreen.h
#pragma once

// The guess challenge's screen (18): the queued guess's screen with the clock in its navigation
// bar and the challenge's guessing controls (no replay). It never shows an information view:
// asking for one lets the round run ("GameboardNotification_Unpause"), which starts the clock
// the first time in a round. Every appearance begins a round of the clock with the challenge
// data's kind and time limit as they are then. While its input is blocked (a question is open)
// the clock is paused, and it runs on when the block goes.

#include "gameboard/IGuessChallengeView.h"
#include "screens/GameboardQueuedGuessScreen.h"

class EmptyGameboardNavBar;

class GameboardGuessChallengeScreen : public GameboardQueuedGuessScreen, public IGuessChallengeView {
public:
    static AbstractScreen* create();

    GameboardNavBar* getNavBar() override;
    GuessingControls* getGuessingControls() override;
    void screenWillAppear() override;
    void showGameInfo() override;
    void blockInteraction(bool showBackground) override;
    void unblockInteraction() override;
    void showFail() override;
    DailyGuessStartLayer* createDailyIntro() override;
    DailyGuessCompleteLayer* createCompleteLayer(bool won) override;
    void createInfoView() override;

    void stopTimeCounter() override;
    int32_t getFinalTimeCounter() const override;
    void setResult(long value) override;
    int32_t getResult() const { return challengeResult; }
    EmptyGameboardNavBar* getClockBar() const;

protected:
    GameboardGuessChallengeScreen() = default;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);

    int32_t challengeResult = -1;
};
