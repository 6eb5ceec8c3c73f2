/*
 * Overrides the daily guess screen's creation steps with the queued guess's start layer,
 * completion layer and information view, and inherits the rest of the turn. The two layers are
 * returned to the caller, while the information view is handed straight to setInfoView, offset by
 * the top bar's height.
 */
#include "screens/GameboardQueuedGuessScreen.h"

#include "model/ViewMetrics.h"
#include "screens/AbstractGameboardInfoView.h"
#include "screens/DailyGuessCompleteLayer.h"
#include "screens/DailyGuessStartLayer.h"
#include "screens/GameboardNavBar.h"
#include "screens/GuessingControls.h"
#include "ui/BlockerNode.h"
#include "screens/GameboardQueuedGuessInfoView.h"
#include "screens/QueuedGuessCompleteLayer.h"
#include "screens/QueuedGuessStartLayer.h"

AbstractScreen* GameboardQueuedGuessScreen::create()
{
    return engine::createAutoreleased<GameboardQueuedGuessScreen>();
}

DailyGuessStartLayer* GameboardQueuedGuessScreen::createDailyIntro()
{
    return QueuedGuessStartLayer::create();
}

DailyGuessCompleteLayer* GameboardQueuedGuessScreen::createCompleteLayer(bool won)
{
    return QueuedGuessCompleteLayer::create(won);
}

void GameboardQueuedGuessScreen::createInfoView()
{
    setInfoView(GameboardQueuedGuessInfoView::createWithOffsetY(ViewMetrics::topBarHeight));
}
