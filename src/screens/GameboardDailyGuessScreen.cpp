/*
 * Runs a daily guess from intro to outcome by laying layers over the inherited guessing turn.
 * Appearing attaches the controller and adds an intro with introPending set; the start
 * notification then takes the intro away once and asks for the information view. showSuccess and
 * showFail both end in showCompleteLayer. The layers come from virtual factory methods, so a
 * derived screen can change them and keep this sequence.
 */
#include "screens/GameboardDailyGuessScreen.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardDailyGuessController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/ViewMetrics.h"
#include "screens/DailyGuessCompleteLayer.h"
#include "screens/DailyGuessStartLayer.h"
#include "screens/DrawingArea.h"
#include "screens/GameboardDailyGuessInfoView.h"
#include "screens/GameboardNavBar.h"
#include "screens/GuessingControls.h"
#include "screens/TileRackV2.h"
#include "screens/AbstractGameboardInfoView.h"
#include "ui/BlockerNode.h"

#include "platform/engine/NotificationCenter.h"

namespace {

namespace name = GameboardNotificationName;

} // namespace

AbstractScreen* GameboardDailyGuessScreen::create()
{
    return engine::createAutoreleased<GameboardDailyGuessScreen>();
}

void GameboardDailyGuessScreen::screenWillAppear()
{
    AbstractGameboardScreen::screenWillAppear();
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, name::kTapToStart,
                                                                        [this](void*) { onIntroComplete(nullptr); });
    attachCurrentController<GameboardDailyGuessController>();
    setUpControlsForTurn();
    const GameboardModel* model = gameboardModel();
    navBar->displaySpecialModeInfo(model ? model->getState() : GameboardModel::STATE_NONE);
    createInfoView();
    clearAnimationLayers();
    introLayer = createDailyIntro();
    // If the factory returns no intro, nothing is pending, and onIntroComplete ignores the start
    // notification.
    introPending = introLayer != nullptr;
    if (introLayer) {
        overlay->addChild(introLayer.get(), kZAnimationLayer);
    }
    guessingControls->setDrawingComplete(false);
    guessingControls->hidePlaybackControls();
    guessingControls->showPlaybackControls();
}

void GameboardDailyGuessScreen::screenDidAppear()
{
    AbstractGameboardScreen::screenDidAppear();
    CSMBridgeGameToApp::getBridge()->showBanner("dailyguess");
    // The layer was added in screenWillAppear but starts only here, once the screen has appeared.
    if (introLayer) {
        introLayer->startShow();
    }
}

void GameboardDailyGuessScreen::screenWillDisappear()
{
    AbstractGameboardScreen::screenWillDisappear();
    clearAnimationLayers();
    engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, name::kTapToStart);
}

DailyGuessStartLayer* GameboardDailyGuessScreen::createDailyIntro()
{
    return DailyGuessStartLayer::create();
}

DailyGuessCompleteLayer* GameboardDailyGuessScreen::createCompleteLayer(bool won)
{
    return DailyGuessCompleteLayer::create(won);
}

void GameboardDailyGuessScreen::createInfoView()
{
    setInfoView(GameboardDailyGuessInfoView::createWithOffsetY(ViewMetrics::topBarHeight));
}

void GameboardDailyGuessScreen::onIntroComplete(engine::Ref*)
{
    // The information view closes with the same notification; only the intro starts the turn.
    if (!introPending) {
        return;
    }
    // Cleared before the work below, so a further tap-to-start in this appearance stops at the
    // check above and does not ask for the information view again.
    introPending = false;
    CSMBridgeGameToApp::getBridge()->hideBanner();
    clearAnimationLayers();
    guessingControls->resetPause();
    guessingControls->resetFastForward();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kShowInfo);
}

void GameboardDailyGuessScreen::clearAnimationLayers()
{
    // A layer may already be off the overlay while the RefPtr still holds it, so only the removal
    // depends on the parent; the reference is dropped either way.
    if (introLayer && introLayer->getParent()) {
        introLayer->removeFromParentAndCleanup(true);
    }
    introLayer.reset();
    if (completeLayer && completeLayer->getParent()) {
        completeLayer->removeFromParentAndCleanup(true);
    }
    completeLayer.reset();
}

void GameboardDailyGuessScreen::showCompleteLayer(bool won)
{
    // The old layer has to leave the overlay before the pointer is overwritten; otherwise the
    // overlay would keep it as a child beneath the new one.
    if (completeLayer && completeLayer->getParent()) {
        completeLayer->removeFromParentAndCleanup(true);
    }
    completeLayer = createCompleteLayer(won);
    if (completeLayer) {
        overlay->addChild(completeLayer.get(), kZAnimationLayer);
        completeLayer->startShow();
    }
}

void GameboardDailyGuessScreen::showSuccess()
{
    tileRack->hideSelectedTiles();
    showCompleteLayer(true);
}

void GameboardDailyGuessScreen::showFail()
{
    // With the general block lifted, the rack and the guessing controls are switched off one by
    // one, so the finished turn takes no more guesses beneath the layer.
    unblockInteraction();
    tileRack->setIsInteractive(false);
    guessingControls->setIsInteractive(false);
    showCompleteLayer(false);
}
