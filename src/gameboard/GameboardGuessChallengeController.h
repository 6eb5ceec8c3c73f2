// gameboard/GameboardGuessChallengeController.h
#pragma once

// The guess challenge (screen 18): a queued drawing guessed against the challenge's clock
// (registry slot 12). A right answer stops the clock and the drawing at once; the clock running
// out gives the guess up. The host hears one value per round for its leaderboard
// (`completeGuessChallenge`): the challenge streak + 1 for a streak or countdown challenge, the
// stopped time in milliseconds for a stopwatch, -1 for a loss and -2 for a drawing that cannot
// be played (after which a pass leaves the game). From the results another round can follow
// (`playNextRound`) without leaving the screen.

#include "gameboard/GameboardQueuedGuessController.h"
#include "model/GuessChallengeData.h"

class IGuessChallengeView;

class GameboardGuessChallengeController : public GameboardQueuedGuessController {
public:
    static constexpr int kScreen = 18;
    static constexpr int32_t kResultLost = -1;
    static constexpr int32_t kResultDrawingError = -2;

    GameboardGuessChallengeController();

    void onIntroComplete(engine::Ref* sender) override;
    void guessCorrect() override;
    void onPass(engine::Ref* sender) override;
    void trackOnPass() override;
    void trackOnPassConfirmed() override;
    void trackOnPassCanceled() override;
    void notifyDrawingProcessorError() override;
    void showGameResultsScreen(int value) override;
    int getScreenId() const override { return kScreen; }
    GuessChallengeData* getGuessData() const override;

    void onGuessTimerDone();
    // The results' "again": the player's and the challenge's data read again from the host, and
    // the next round started at once, without its intro.
    void playNextRound();
    bool getQuitOnPass() const { return quitOnPass; }

private:
    IGuessChallengeView* getChallengeView() const;
    std::string typeString() const;

    bool quitOnPass = false;
};
