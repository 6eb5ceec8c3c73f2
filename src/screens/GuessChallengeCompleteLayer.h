// screens/GuessChallengeCompleteLayer.h
#pragma once

// The close of a guess challenge round: won or lost, the round's result (the streak reached or
// the time taken), the friends' leaderboard as "1. name  score" lines, a continue button (back
// to the host's menus) and, only when the host has another word, an again button that starts
// the next round through the running challenge controller. Both are tracked with the kind.

#include "screens/DailyGuessCompleteLayer.h"

#include <cstdint>

class GuessChallengeCompleteLayer : public DailyGuessCompleteLayer {
public:
    static GuessChallengeCompleteLayer* create(bool won, int32_t result);

    void onContinue(engine::Ref* sender, unsigned event) override;
    void onAgain(engine::Ref* sender, unsigned event);
    // Null when the host has no next word.
    UIControlButton* getAgainButton() const { return againButton; }

protected:
    GuessChallengeCompleteLayer() = default;
    bool initWithResult(bool won, int32_t result);

private:
    UIControlButton* againButton = nullptr;
};
