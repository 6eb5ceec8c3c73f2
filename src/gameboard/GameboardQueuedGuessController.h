// gameboard/GameboardQueuedGuessController.h
#pragma once

// The queued guess (screen 17): one stored drawing from the queued guess data (registry slot 7)
// guessed alone as the daily guess is, for the fixed reward its data names. The host hears the
// outcome once (`completeQueuedGuess`). The guess challenge derives from it.

#include "gameboard/GameboardDailyGuessController.h"

class QueuedGuessData;

class GameboardQueuedGuessController : public GameboardDailyGuessController {
public:
    static constexpr int kScreen = 17;

    void guessCorrect() override;
    void showGameResultsScreen(int value) override;
    std::string getTrackingTurnValue() override;
    void prepNewDrawingTrack() override;

    int getScreenId() const override { return kScreen; }
    virtual QueuedGuessData* getGuessData() const;
};
