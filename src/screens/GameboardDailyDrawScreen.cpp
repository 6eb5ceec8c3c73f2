/*
 * Puts an intro and a completion layer around the ordinary drawing screen for the daily drawing.
 * The start layer is created before the screen appears and begins its show afterwards; the
 * tap-to-start notification removes it and asks for the info view. When the drawing is done, the
 * completion layer takes over. Both layers are held by the screen and cleared together.
 */
#include "screens/GameboardDailyDrawScreen.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/ViewMetrics.h"
#include "screens/DailyDrawCompleteLayer.h"
#include "screens/DailyDrawStartLayer.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingControls.h"
#include "screens/GameboardDailyDrawInfoView.h"
#include "screens/GameboardNavBar.h"
#include "ui/BlockerNode.h"

#include "platform/engine/NotificationCenter.h"

AbstractScreen* GameboardDailyDrawScreen::create()
{
    return engine::createAutoreleased<GameboardDailyDrawScreen>();
}

void GameboardDailyDrawScreen::screenWillAppear()
{
    appearForSpecialMode(GameboardModel::STATE_DAILY_DRAW);
    // Drops layers left from an earlier appearance before a new start layer takes their place.
    clearAnimationLayers();
    startLayer = DailyDrawStartLayer::create();
    if (startLayer) {
        overlay->addChild(startLayer.get(), kZAnimationLayer);
    }
    resetToolSettings();
}

void GameboardDailyDrawScreen::screenDidAppear()
{
    AbstractGameboardScreen::screenDidAppear();
    CSMBridgeGameToApp::getBridge()->showBanner("dailydraw");
    if (startLayer) {
        startLayer->startShow();
    }
}

void GameboardDailyDrawScreen::screenWillDisappear()
{
    GameboardDrawingScreen::screenWillDisappear();
    clearAnimationLayers();
}

void GameboardDailyDrawScreen::createInfoView()
{
    setInfoView(GameboardDailyDrawInfoView::createWithOffsetY(ViewMetrics::topBarHeight));
}

void GameboardDailyDrawScreen::connectSignalsAndNotifications()
{
    // Returning early keeps the tap observer from being added a second time.
    if (connected) {
        return;
    }
    GameboardDrawingScreen::connectSignalsAndNotifications();
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, GameboardNotificationName::kTapToStart, [this](void*) { onIntroComplete(nullptr); });
}

void GameboardDailyDrawScreen::disconnectSignalsAndNotifications()
{
    engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, GameboardNotificationName::kTapToStart);
    GameboardDrawingScreen::disconnectSignalsAndNotifications();
}

void GameboardDailyDrawScreen::onIntroComplete(engine::Ref*)
{
    // The start layer doubles as the sign that the intro is pending. It is cleared below, so a
    // repeated tap does nothing.
    if (!startLayer) {
        return;
    }
    CSMBridgeGameToApp::getBridge()->hideBanner();
    clearAnimationLayers();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kShowInfo);
}

void GameboardDailyDrawScreen::clearAnimationLayers()
{
    for (engine::Node* layer : {static_cast<engine::Node*>(startLayer.get()), static_cast<engine::Node*>(completeLayer.get())}) {
        // A layer may already have left the overlay by itself, so only one that still has a parent
        // is removed. The references are released in either case.
        if (layer && layer->getParent()) {
            layer->removeFromParentAndCleanup(true);
        }
    }
    startLayer.reset();
    completeLayer.reset();
}

void GameboardDailyDrawScreen::showDrawingDoneAnimation()
{
    // The canvas stops taking input first, so the finished drawing cannot be changed under the
    // completion layer.
    if (drawingArea) {
        drawingArea->setIsInteractive(false);
    }
    completeLayer = DailyDrawCompleteLayer::create();
    // With no layer to show, the end of the turn is posted at once, so the flow does not wait for
    // an animation that will not run.
    if (!completeLayer) {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(
            GameboardNotificationName::kTurnTransitionComplete);
        return;
    }
    overlay->addChild(completeLayer.get(), kZAnimationLayer);
    completeLayer->startShow();
}
