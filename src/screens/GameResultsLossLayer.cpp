/*
 * Builds the shared result layer as a loss, with a reward of 0.
 */
#include "screens/GameResultsLossLayer.h"

GameResultsLossLayer* GameResultsLossLayer::create(int lastStreak, int currentStreak, bool fromMove)
{
    return engine::autoreleaseInitialised(new GameResultsLossLayer(), [&](GameResultsLossLayer& made) {
        return made.initWithResult(false, 0, lastStreak, currentStreak, fromMove);
    });
}
