// screens/GameResultsLossLayer.h
#pragma once

// The result of a guess given up: the streak that ended. Its button posts
// "GameboardNotification_TurnTransitionComplete", which takes the player on to choose a word.

#include "screens/GameResultsWinLayer.h"

class GameResultsLossLayer : public GameResultsWinLayer {
public:
    static GameResultsLossLayer* create(int lastStreak, int currentStreak, bool fromMove);

protected:
    GameResultsLossLayer() = default;
};
