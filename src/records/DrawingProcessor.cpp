/*
 * Picks the host's ink limit key by game state and screen size and turns the value found there
 * into a byte count, with a default when that value is not positive.
 */
#include "records/DrawingProcessor.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "model/GameboardState.h"
#include "model/ViewMetrics.h"

const char* DrawingProcessor::inkLimitKey(int state, bool largeScreen)
{
    switch (state) {
    case GameboardState::STATE_DAILY_DRAW:
        return largeScreen ? "values.inkLimit.dailyDrawiPad" : "values.inkLimit.dailyDraw";
    case GameboardState::STATE_FREE_DRAW:
        return largeScreen ? "values.inkLimit.freeDrawiPad" : "values.inkLimit.freeDraw";
    default:
        return largeScreen ? "values.inkLimit.gameiPad" : "values.inkLimit.game";
    }
}

int DrawingProcessor::getMaxBufferSize() const
{
    const int kilobytes =
        CSMBridgeGameToApp::getBridge()->getRuntimeModelIntForKey(inkLimitKey(gameState, ViewMetrics::isLargeScreen()));
    if (kilobytes <= 0) {
        return kDefaultInkLimit;
    }
    // Clamping before the multiplication keeps the product within int: 300 gives 307200, 5000
    // gives 2097152.
    return (kilobytes < kMaxInkLimitKB ? kilobytes : kMaxInkLimitKB) * 1024;
}
