/*
 * Builds the drawing controls around the canvas and routes events between them. `init` creates the
 * tools bar, palette and ink meter, and fails if any of them is missing; the handlers rely on that
 * and use them unchecked. Notifications and child signals are joined by
 * `connnectSignalsAndNotifications` and released by its counterpart, which the destructor also
 * runs. A pen-down notification starts a per-frame ink check on the engine's scheduler, and a
 * pen-up or a full track ends it. The blocker exists only while it is needed, so the code that
 * touches it tests for null.
 */
#include "screens/DrawingControls.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/AbstractGameboardController.h"
#include "gameboard/DrawingColorsController.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/CSMInventoryModel.h"
#include "model/Model.h"
#include "ui/TouchPriority.h"

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scheduler.h"

namespace {

engine::NotificationCenter& notifications()
{
    return *engine::NotificationCenter::sharedNotificationCenter();
}

engine::Scheduler& scheduler()
{
    return engine::Director::sharedDirector()->getScheduler();
}

// The names removed on disconnect. An observer added in `connnectSignalsAndNotifications` needs
// its name here too, or its lambda would outlive the object it captures.
const char* const kObserved[] = {
    GameboardNotificationName::kReturnFromShop,
    GameboardNotificationName::kPenDown,
    GameboardNotificationName::kPenUp,
    GameboardNotificationName::kBlockerClicked,
    GameboardNotificationName::kDrawingInteractivityToggle,
};

} // namespace

DrawingControls* DrawingControls::create()
{
    return engine::createAutoreleased<DrawingControls>();
}

// The observers capture a raw `this`, so they have to be gone before the object is.
DrawingControls::~DrawingControls()
{
    disconnectSignalsAndNotification();
}

bool DrawingControls::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    tools = DrawingControlTools::create(this);
    colors = DrawingControlColors::create(this);
    inkMeter = InkMeter::create();
    if (!tools || !colors || !inkMeter) {
        return false;
    }
    inkMeter->setVisible(false);
    inkMeter->setPosition(0, tools->getContentSizeCollapsed().height);
    // The cap is optional: without its sprite frame `init` still succeeds, and the palette
    // handlers check for null.
    pullBarCap = engine::Sprite::createWithSpriteFrameName("UIAtlas/DrawingPalette-PullDownBar-Cap@2x.png");
    addChild(tools.get(), 1);
    addChild(colors.get(), 2);
    addChild(inkMeter.get(), 3);
    if (pullBarCap) {
        // Anchored at its top middle, the cap hangs down from the given height. The offset is
        // 1/320 of the window's width, for example 2 at a width of 640.
        pullBarCap->setAnchorPoint(engine::Vec2(0.5f, 1));
        pullBarCap->setPosition(window.width / 2, colors->getMaxY() + window.width * 0.003125f);
        addChild(pullBarCap.get(), 4);
    }
    return true;
}

engine::Size DrawingControls::getContentSizeCollapsed() const
{
    return tools->getContentSizeCollapsed();
}

engine::Size DrawingControls::getContentSizeExpanded() const
{
    return tools->getContentSizeExpanded();
}

// --- The blocker

void DrawingControls::blockerEnabled(bool on)
{
    blockerOn = on;
    if (on) {
        // A repeated request keeps the existing blocker. A new one starts fully transparent;
        // dimming comes separately through the opacity methods. At z-order -1 it lies behind the
        // bar, palette and meter.
        if (!blocker) {
            blocker = BlockerNode::create(engine::Color4B{0, 0, 0, 0}, kTouchPriorityControlsBlocker);
            if (blocker) {
                addChild(blocker.get(), -1);
            }
        }
        return;
    }
    // Both panels share one blocker, so closing one must not remove it while the other is still
    // open.
    if (blocker && !tools->isPanelOpen() && !colors->isPanelOpen()) {
        blocker->removeFromParentAndCleanup(true);
        blocker = nullptr;
    }
}

void DrawingControls::setBlockerOpacity(int opacity)
{
    if (blocker) {
        // Only the low eight bits are kept, so values should stay within 0 to 255: 300 would
        // become 44.
        blocker->setOpacity(std::uint8_t(opacity & 0xFF));
    }
}

void DrawingControls::animateBlockerOpacity(int opacity, float seconds)
{
    if (blocker) {
        blocker->runAction(engine::FadeTo::create(seconds, std::uint8_t(opacity & 0xFF)));
    }
}

// --- Wiring

void DrawingControls::connnectSignalsAndNotifications()
{
    // Connecting twice would add each observer and signal handler a second time.
    if (connected) {
        return;
    }
    connected = true;
    notifications().addObserver(this, GameboardNotificationName::kReturnFromShop, [this](void*) { onReturnFromShop(); });
    notifications().addObserver(this, GameboardNotificationName::kPenDown, [this](void*) { onPenDown(); });
    notifications().addObserver(this, GameboardNotificationName::kPenUp, [this](void*) { onPenUp(); });
    notifications().addObserver(this, GameboardNotificationName::kBlockerClicked, [this](void*) { onBlockerClicked(); });
    notifications().addObserver(this, GameboardNotificationName::kDrawingInteractivityToggle,
        [this](void* payload) { onInteractivityChanged(payload); });
    colors->signalOpened.Connect(this, &DrawingControls::onColorsExpanded);
    colors->signalDragStarted.Connect(this, &DrawingControls::onColorsExpanded);
    colors->signalClosed.Connect(this, &DrawingControls::onColorsCollapsed);
    tools->donePressed.Connect(this, &DrawingControls::onCompleteDrawing);
    // The palette's controller listens for just as long as these controls do.
    colors->getController()->connectNotifications();
}

// May be called at any time, also twice or without a connect before it. Observers and the ink
// check are dropped in every case; signals only if they were connected.
void DrawingControls::disconnectSignalsAndNotification()
{
    for (const char* name : kObserved) {
        notifications().removeObserver(this, name);
    }
    scheduler().unschedule(engine::scheduleSelector(&DrawingControls::checkInkUsageLoop), this);
    // The destructor comes here even after a failed `init`, when `colors` or `tools` may be null.
    // Returning now keeps them from being used.
    if (!connected) {
        return;
    }
    connected = false;
    colors->signalOpened.Disconnect(this, &DrawingControls::onColorsExpanded);
    colors->signalDragStarted.Disconnect(this, &DrawingControls::onColorsExpanded);
    colors->signalClosed.Disconnect(this, &DrawingControls::onColorsCollapsed);
    tools->donePressed.Disconnect(this, &DrawingControls::onCompleteDrawing);
    colors->getController()->disconnectNotifications();
}

// --- Handlers

void DrawingControls::onColorsExpanded()
{
    if (pullBarCap) {
        pullBarCap->setVisible(false);
    }
}

void DrawingControls::onColorsCollapsed()
{
    if (pullBarCap) {
        pullBarCap->setVisible(true);
    }
}

void DrawingControls::onCompleteDrawing(bool)
{
    inkMeter->setVisible(false);
}

void DrawingControls::onBlockerClicked()
{
    tools->showDrawView();
}

void DrawingControls::onInteractivityChanged(void* payload)
{
    const auto* notification = static_cast<GameboardNotification*>(payload);
    // A notification without a payload counts as switching the controls on.
    const bool on = notification ? notification->enabled : true;
    colors->setIsInteractive(on);
    tools->setEnabled(on);
}

// Finds what was bought by comparing the tools known before the visit with the inventory now, then
// selects it. With A and B before and A, B and C now, C is selected; of several new tools only the
// first in inventory order is.
void DrawingControls::onReturnFromShop()
{
    // Copied before the rebuild below, so that the comparison has the old list.
    const std::vector<CSMInventoryItemVO> before = tools->getInventoryTools();
    CSMInventoryItemVO bought;
    if (CSMInventoryModel* inventory = Model::sharedModel()->get<CSMInventoryModel>(Model::SLOT_INVENTORY)) {
        for (const CSMInventoryItemVO& item : inventory->getTools()) {
            if (!DrawingColorsController::isExistsInVector(item, before)) {
                bought = item;
                break;
            }
        }
    }
    colors->clearCache();
    colors->refreshView();
    // The rebuild comes before the selection, because a tool that the set does not know yet cannot
    // be selected.
    tools->rebuildCurrentTools();
    // `bought` stays unset when the player returns with nothing new, and the current tool is then
    // left alone.
    if (bought.isSet()) {
        tools->selectToolWithInventoryVO(bought);
    }
}

void DrawingControls::onPenDown()
{
    tools->onPenDown();
    // An interval of 0 runs the check on every frame until it is unscheduled.
    scheduler().schedule(engine::scheduleSelector(&DrawingControls::checkInkUsageLoop), this, 0,
        engine::kRepeatForever, 0, false);
}

// Only the watch stops; a visible meter stays up between strokes.
void DrawingControls::onPenUp()
{
    scheduler().unschedule(engine::scheduleSelector(&DrawingControls::checkInkUsageLoop), this);
}

bool DrawingControls::isWatchingInk() const
{
    // The scheduler takes a non-const target, though this is only a query.
    return scheduler().isScheduled(engine::scheduleSelector(&DrawingControls::checkInkUsageLoop),
        const_cast<DrawingControls*>(this));
}

void DrawingControls::checkInkUsageLoop(float)
{
    if (!model) {
        return;
    }
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    const float usage = model->getDrawingRecorderUsagePercentage();
    if (usage > kInkWarning) {
        // Once the meter is showing, its visibility keeps the warning from being reported again on
        // the next frame.
        if (!inkMeter->isVisible()) {
            host.trackFlarion("game_action", AbstractGameboardController::getTrackingKingdom(model->getState()), "display",
                "inklimitwarning", "", "", -1);
        }
        if (host.getExperimentVariant("px2_unlimited_ink") == 1) {
            model->increaseDrawingRecorderCapacity();
        } else {
            inkMeter->setVisible(true);
            // Stretches the last quarter of the track over the whole meter: a usage of 0.75 would
            // give 1, 0.9 gives 0.4 and 1 gives 0.
            inkMeter->setMeterValue((1 - usage) * 4);
        }
    } else {
        inkMeter->setVisible(false);
    }
    if (usage >= 1.0f) {
        // The watch ends before the signal goes out, so later frames do not emit it again. The
        // next pen-down starts a new watch.
        scheduler().unschedule(engine::scheduleSelector(&DrawingControls::checkInkUsageLoop), this);
        inkMeter->setVisible(false);
        outOfInk.Emit();
    }
}
