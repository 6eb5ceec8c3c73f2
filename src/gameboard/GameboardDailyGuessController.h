// gameboard/GameboardDailyGuessController.h
#pragma once

// The daily guess (screen 16): the day's featured drawing from the daily guess data (registry
// slot 6) played as in a match guess, but alone: nothing is recorded or submitted. A right
// answer pays the reward of the next streak day and extends the streak; a pass, or a drawing
// that cannot be played, loses and ends the streak. The host hears the outcome once
// (`completeDailyGuess`), and after the results the player goes back with an interstitial.
//
// The drawing comes from the host by its key; a download that fails leaves an empty drawing,
// which, like an empty word, is a drawing error: the data error is shown and no guess can win.
// The queued guess and the guess challenge derive from it.

#include "gameboard/GameboardGuessingController.h"

class DailyGuessData;

class GameboardDailyGuessController : public GameboardGuessingController {
public:
    static constexpr int kScreen = 16;

    void start(bool transition) override;
    void onIntroComplete(engine::Ref* sender) override;
    void guessCorrect() override;
    void giveUp() override;
    void onTurnTransitionComplete(engine::Ref* sender) override;
    void showGameResultsScreen(int value) override;
    std::string getTrackingTurnValue() override;

    // Fetches the drawing to play and sets up the word it is guessed by.
    virtual void prepNewDrawingTrack();
    virtual int getScreenId() const { return kScreen; }

protected:
    static DailyGuessData* getDailyData();
    // Gives the drawing under `key` to the replay (an empty one when it cannot be fetched), then
    // takes `word`, or the drawing's own word when `word` is empty, as the word to guess.
    void loadDrawing(const std::string* key, const std::string& word);
    // A right answer settles the guess; false when it was settled already or cannot win.
    bool settleCorrectGuess();
    // Grants `reward` with the tracking `reason`; nothing for the empty kind.
    void grantReward(const std::string& kind, int32_t amount, const std::string& reason);
};
