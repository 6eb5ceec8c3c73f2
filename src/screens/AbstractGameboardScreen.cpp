/*
 * Hosts a shared drawing area, an info view, a results layer and a touch blocker, and plays remote
 * commands into the area. The area is borrowed: screenWillAppear takes it into this screen's
 * container and screenDidDisappear forgets it, so drawingArea can be null and is tested before
 * use. The blocker goes up as the screen leaves and comes down when it appears. Screen and
 * controller point at each other, and the controller's side is cleared only while it still names
 * this screen as its view.
 */
#include "screens/AbstractGameboardScreen.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMLogger.h"
#include "gameboard/AbstractGameboardController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/IGameboardShell.h"
#include "model/Model.h"
#include "screens/AbstractGameboardInfoView.h"
#include "screens/AbstractGameboardLayer.h"
#include "screens/DrawingArea.h"
#include "screens/SharedDrawingArea.h"
#include "screens/GameboardNavBar.h"
#include "ui/BlockerNode.h"
#include "ui/TouchPriority.h"

#include "platform/engine/Director.h"

bool AbstractGameboardScreen::init()
{
    if (!AbstractScreen::init()) {
        return false;
    }
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    blocker = BlockerNode::createWithSpriteFrameName(kBlockerFrame, window, kTouchPriorityScreenBlocker);
    if (!blocker) {
        // Missing art costs the dimmed look only, never the blocking.
        CSMLOG(CSMLOG_INFO, "no frame %s: the screen blocker shows nothing", kBlockerFrame);
        blocker = BlockerNode::create(engine::Color4B{0, 0, 0, 0}, kTouchPriorityScreenBlocker);
    }
    overlay = engine::Node::create();
    overlay->setContentSize(window);
    addChild(overlay);
    drawingAreaContainer = engine::Node::create();
    overlay->addChild(drawingAreaContainer.get(), kZDrawingArea);
    navBar = getNavBar();
    if (!blocker || !navBar) {
        return false;
    }
    navBar->setPosition(0, window.height);
    controller = nullptr;
    resizeMode = 0;
    return true;
}

GameboardNavBar* AbstractGameboardScreen::getNavBar()
{
    return GameboardNavBar::create();
}

void AbstractGameboardScreen::screenWillAppear()
{
    blockInteraction(false);
    adoptDrawingArea();
    navBar->showRecycle(false);
    unblockInteraction();
}

void AbstractGameboardScreen::adoptDrawingArea()
{
    drawingArea = SharedDrawingArea::get();
    if (!drawingArea) {
        CSMLOG(CSMLOG_WARNING, "no drawing area to show");
        return;
    }
    if (drawingArea->getParent() != drawingAreaContainer.get()) {
        // Kept alive across the move; its schedules survive because there is no cleanup.
        engine::RefPtr<DrawingArea> keep(drawingArea);
        if (drawingArea->getParent()) {
            drawingArea->removeFromParentAndCleanup(false);
        }
        drawingAreaContainer->addChild(drawingArea);
    }
    drawingArea->reset();
    drawingArea->resizeDrawingArea(drawingAreaSize, resizeMode);
    drawingArea->setPosition(drawingAreaPosition);
}

void AbstractGameboardScreen::screenDidAppear()
{
    if (infoView) {
        infoView->enableForInput();
    }
    unblockInteraction();
}

void AbstractGameboardScreen::screenWillDisappear()
{
    blockInteraction(false);
    if (drawingArea) {
        drawingArea->reset();
    }
}

void AbstractGameboardScreen::screenDidDisappear()
{
    // Only the pointer is dropped: the area stays in this container until adoptDrawingArea on
    // another screen moves it out.
    drawingArea = nullptr;
    removeChildByTag(kResultsLayerTag, true);
    resultsLayer = nullptr;
    // The mode may keep running behind another screen; it must not reach this one.
    if (controller && controller->getView() == this) {
        controller->setView(nullptr);
    }
}

void AbstractGameboardScreen::blockInteraction(bool showBackground)
{
    // The background is set even when the blocker is already up, so a later call can change the
    // look. Calls do not nest: one unblockInteraction undoes any number of them.
    blocker->setBackgroundVisible(showBackground);
    if (!blocker->getParent()) {
        overlay->addChild(blocker.get(), kZBlocker);
    }
}

void AbstractGameboardScreen::unblockInteraction()
{
    if (blocker->getParent()) {
        // The member keeps its own reference, so the blocker survives the removal and can be added
        // again.
        blocker->removeFromParentAndCleanup(true);
    }
}

void AbstractGameboardScreen::showGameInfo()
{
    // A second call while the view is up does nothing, since a node that already has a parent must
    // not be added again.
    if (infoView && !overlay->getChildByTag(kInfoViewTag)) {
        overlay->addChild(infoView.get(), kZInfoView, kInfoViewTag);
    }
}

void AbstractGameboardScreen::setInfoView(AbstractGameboardInfoView* view)
{
    // The old view leaves the tree before the member lets go of it. The new one stays off screen
    // until showGameInfo, and null just clears the slot.
    if (infoView && infoView->getParent()) {
        infoView->removeFromParentAndCleanup(true);
    }
    infoView = view;
    if (infoView) {
        infoView->setTag(kInfoViewTag);
    }
}

void AbstractGameboardScreen::showResultsLayer(AbstractGameboardLayer* layer)
{
    // The old layer goes first, so two never overlap; passing null only removes it.
    removeChildByTag(kResultsLayerTag, true);
    resultsLayer = layer;
    if (!layer) {
        return;
    }
    addChild(layer, 1, kResultsLayerTag);
    layer->startShow();
}

void AbstractGameboardScreen::drawingComplete(bool) {}

void AbstractGameboardScreen::processRemoteDrawingCommands(
    const std::vector<std::shared_ptr<DrawingCommand>>& commands, bool instant)
{
    if (!drawingArea) {
        return;
    }
    // Commands run in order. For a stroke, an error and an end, the stroke is replayed, the error
    // ends the turn and the end is not handled.
    for (const std::shared_ptr<DrawingCommand>& command : commands) {
        if (!command) {
            continue;
        }
        if (command->type == DrawingCommandType::DRAWING_ERROR) {
            processDrawingError();
            // The turn is over; the rest of the batch belongs to nobody.
            return;
        }
        if (command->type == DrawingCommandType::END_OF_DRAWING) {
            drawingComplete(instant);
        } else {
            drawingArea->replayCommand(*command, instant);
        }
        // screenDidDisappear clears drawingArea, so it is tested after each command and not just
        // once per batch.
        if (!drawingArea) {
            return;
        }
    }
}

bool AbstractGameboardScreen::isDrawingBehind()
{
    return drawingArea && drawingArea->isBehind();
}

void AbstractGameboardScreen::processDrawingError()
{
    // The steps below do not depend on the player's answer, which the callback ignores.
    CSMBridgeGameToApp::getBridge()->showConfirmation(
        CSMHostCallback(this, &AbstractGameboardScreen::onDrawingVersionError), true, kDrawingErrorTitle, "OK",
        "Really OK");
    GameboardModel* model = gameboardModel();
    // The mode is ended before the shell is asked for the menu. Without a model there is neither,
    // and only the error is logged.
    if (AbstractGameboardController* running = runningController()) {
        running->end();
    }
    if (IGameboardShell* shell = model ? model->getShell() : nullptr) {
        shell->returnToNativeMenu();
    } else {
        CSMLOG(CSMLOG_ERROR, "no game shell to hand the player back to the menu");
    }
}

void AbstractGameboardScreen::onDrawingVersionError(const std::string&) {}

GameboardModel* AbstractGameboardScreen::gameboardModel()
{
    return Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
}

AbstractGameboardController* AbstractGameboardScreen::runningController()
{
    GameboardModel* model = gameboardModel();
    return model ? model->getCurrentController() : nullptr;
}

bool AbstractGameboardScreen::attachController(AbstractGameboardController* running)
{
    // The previous controller is released only if it still points here, as another screen may have
    // attached to it since. Attaching the same one again skips this.
    if (controller && controller != running && controller->getView() == this) {
        controller->setView(nullptr);
    }
    // Assigned even when null, so a failed attach leaves no stale controller behind.
    controller = running;
    if (!running) {
        CSMLOG(CSMLOG_WARNING, "the running mode has no controller this screen can show");
        return false;
    }
    running->setView(this);
    return true;
}
