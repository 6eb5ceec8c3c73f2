/*
 * Prepares the drawing screen for the free-draw state at each appearance, with the information
 * view on top and the tool settings reset.
 */
#include "screens/GameboardFreeDrawScreen.h"

#include "gameboard/GameboardModel.h"
#include "model/ViewMetrics.h"
#include "screens/DrawingControls.h"
#include "screens/GameboardFreeDrawInfoView.h"
#include "screens/GameboardNavBar.h"
#include "ui/BlockerNode.h"

AbstractScreen* GameboardFreeDrawScreen::create()
{
    return engine::createAutoreleased<GameboardFreeDrawScreen>();
}

void GameboardFreeDrawScreen::screenWillAppear()
{
    appearForSpecialMode(GameboardModel::STATE_FREE_DRAW);
    // Creating the view can fail and leave null, which must not be added to the overlay.
    if (infoView) {
        overlay->addChild(infoView.get(), kZInfoView);
    }
    resetToolSettings();
}

void GameboardFreeDrawScreen::createInfoView()
{
    setInfoView(GameboardFreeDrawInfoView::createWithOffsetY(ViewMetrics::topBarHeight));
}
