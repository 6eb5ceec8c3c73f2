/*
 * Shows a feed drawing's word and author with replay and close buttons, and turns touches on the
 * rest of the layer into playback speed. A touch is first tried against the author's area; if it
 * misses, a timer starts, and when that fires the controller plays fast until the touch ends. New
 * texts lead to a new layout, because the positions and the author's area depend on the text
 * widths. The controller may be null, and calls made to it here are then skipped.
 */
#include "screens/GameboardFeedInfo.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardFeedController.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/ViewMetrics.h"
#include "screens/GameboardFeedMetaSummary.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"
#include "ui/TouchPriority.h"
#include "ui/UIControlButton.h"

#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

constexpr float kBandHeight = 40;
constexpr float kMargin = 8;
constexpr float kFadeSeconds = 0.3f;

void postReturn(int destination)
{
    // The notification is a local, so observers can read it only while the post is running; value
    // tells them where to return to.
    GameboardNotification notification;
    notification.value = destination;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kReturnToNative,
                                                                             &notification);
}

// Visibility and enabling change together, so a hidden button is not left enabled.
void showButton(UIControlButton* button, bool visible)
{
    button->setVisible(visible);
    button->setEnabled(visible);
}

} // namespace

GameboardFeedInfo* GameboardFeedInfo::create()
{
    return engine::createAutoreleased<GameboardFeedInfo>();
}

bool GameboardFeedInfo::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    ScreenTextStyles::ensureRegistered();
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    setContentSize(window);
    // After every control, before the canvas: what no control takes is a hold on the drawing.
    setTouchPriority(kTouchPriorityDrawingArea - 1);
    const float bandHeight = kBandHeight * ViewMetrics::scaleFactor;
    band = engine::LayerColor::create(engine::Color4B{18, 40, 60, 200}, window.width, bandHeight);
    wordLabel = StyledLabel::create("", ScreenTextStyles::kWord);
    authorLabel = StyledLabel::create("", ScreenTextStyles::kNavInfo);
    replayButton = UIControlButton::create();
    closeButton = UIControlButton::create();
    summary = GameboardFeedMetaSummary::create();
    // The parts and both button images are checked before the first child is added, so a failed
    // initialisation leaves no half-filled layer.
    if (!band || !wordLabel || !authorLabel || !replayButton || !closeButton || !summary
        || !replayButton->setBackgroundSpriteFrameForState(kReplayFrame, ControlState::Normal)
        || !closeButton->setBackgroundSpriteFrameForState(kCloseFrame, ControlState::Normal)) {
        return false;
    }
    band->setPosition(0, window.height - bandHeight);
    addChild(band);
    addChild(wordLabel);
    addChild(authorLabel);
    replayButton->addTargetWithActionForControlEvents(this, controlHandler(&GameboardFeedInfo::onReplay),
                                                      kControlEventTouchUpInside);
    closeButton->addTargetWithActionForControlEvents(this, controlHandler(&GameboardFeedInfo::onClose),
                                                     kControlEventTouchUpInside);
    addChild(replayButton);
    addChild(closeButton);
    summary->setPosition(0, 0);
    addChild(summary);
    layOut();
    hideDisplay();
    setTouchEnabled(true);
    return true;
}

void GameboardFeedInfo::layOut()
{
    const engine::Size window = getContentSize();
    const float margin = kMargin * ViewMetrics::scaleFactor;
    const float bandHeight = band->getContentSize().height;
    const float top = window.height - bandHeight / 2;
    const engine::Size close = closeButton->getContentSize();
    closeButton->setPosition(window.width - margin - close.width / 2, top);
    // Three margins are taken off: left of the word, between author and button, and right of the
    // button. With a window 400 wide, a button of 40 and margins of 8, 336 remains: up to 201.6
    // for the word and 134.4 for the author. At full width the word spans 8 to 209.6 and the
    // author 209.6 to 344, so they meet without overlapping.
    const float textWidth = window.width - close.width - 3 * margin;
    StyledLabel::fitWidth(wordLabel, textWidth * 0.6f);
    StyledLabel::fitWidth(authorLabel, textWidth * 0.4f);
    // The content size does not include the label's scale, so the width on screen is the product
    // of the two.
    const float wordWidth = wordLabel->getContentSize().width * wordLabel->getScaleX();
    const float authorWidth = authorLabel->getContentSize().width * authorLabel->getScaleX();
    wordLabel->setPosition(margin + wordWidth / 2, top);
    authorLabel->setPosition(window.width - close.width - 2 * margin - authorWidth / 2, top);
    // The old area is dropped first, since the name may have moved or changed width. The new one
    // is as high as the band and a margin wider on each side, so a name 100 wide with margins of 8
    // can be tapped across 116.
    areas.clear();
    areas.setArea(AREA_AUTHOR, engine::Rect(authorLabel->getPosition().x - authorWidth / 2 - margin,
                                            window.height - bandHeight, authorWidth + 2 * margin, bandHeight));
    const float summaryHeight = summary->getContentSize().height;
    replayButton->setPosition(window.width / 2,
                              summaryHeight + margin + replayButton->getContentSize().height / 2);
}

void GameboardFeedInfo::setController(GameboardFeedController* value)
{
    // The summary has its own controller pointer, so both are set here together and neither keeps
    // an earlier one.
    controller = value;
    summary->setController(value);
}

void GameboardFeedInfo::displayFeedInfo(const std::string& word, const std::string& author)
{
    wordLabel->setString(word);
    authorLabel->setString(author);
    layOut();
}

void GameboardFeedInfo::showDisplay(bool instant)
{
    // Refreshed while still hidden, so old figures are not shown first.
    summary->refresh();
    summary->setVisible(true);
    showButton(replayButton, true);
    if (!instant) {
        // The button starts fully transparent, so the fade does not begin with a flash.
        replayButton->setOpacity(0);
        replayButton->runAction(engine::FadeIn::create(kFadeSeconds));
    }
}

void GameboardFeedInfo::hideDisplay()
{
    summary->setVisible(false);
    // A fade still running is stopped, so it does not carry on with a hidden button.
    replayButton->stopAllActions();
    showButton(replayButton, false);
}

void GameboardFeedInfo::reset()
{
    // The hold has to end while the controller is still set; after the next line endHold could no
    // longer switch fast playback off.
    endHold();
    setController(nullptr);
    hideDisplay();
}

void GameboardFeedInfo::onReplay(engine::Ref*, unsigned)
{
    CSMBridgeGameToApp::getBridge()->playSound("tap_button.caf", "");
    hideDisplay();
    if (controller) {
        controller->restart();
    }
}

void GameboardFeedInfo::onClose(engine::Ref*, unsigned)
{
    postReturn(GameboardFeedController::RETURN_DETAILS);
}

// --- Touches: the author's name, else a hold on the drawing

void GameboardFeedInfo::registerWithTouchDispatcher()
{
    engine::Director::sharedDirector()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), true);
}

bool GameboardFeedInfo::touchBegan(engine::Touch* touch)
{
    // touchId is -1 when no touch is held. While one is, a second finger is refused, so it can
    // neither restart the timer nor end the hold.
    if (!isVisible() || touchId >= 0) {
        return false;
    }
    touchId = touch->getID();
    // A touch that starts on the author's name sets no timer, so resting on the name does not
    // speed up playback.
    if (areas.begin(convertTouchToNodeSpace(touch)) != TapAreas::kNone) {
        return true;
    }
    holdPending = true;
    scheduleOnce(kHoldTimerKey, [this](float) { onHoldTimer(); }, kHoldSeconds);
    return true;
}

void GameboardFeedInfo::onHoldTimer()
{
    holdPending = false;
    if (controller) {
        // Set only when fast playback is really switched on, so endHold has nothing to undo if
        // there was no controller.
        holding = true;
        controller->enableFastPlayback(true);
    }
}

void GameboardFeedInfo::touchEnded(engine::Touch* touch)
{
    if (touch->getID() != touchId) {
        return;
    }
    // The tapped area is read first and the touch state cleared next; the post comes last, so an
    // observer that resets this layer finds no hold left to end.
    const int area = areas.end(convertTouchToNodeSpace(touch));
    endHold();
    if (area == AREA_AUTHOR) {
        postReturn(GameboardFeedController::RETURN_AUTHOR);
    }
}

void GameboardFeedInfo::touchCancelled(engine::Touch* touch)
{
    if (touch->getID() == touchId) {
        // This point lies outside the author's area, so the press is closed without counting as a
        // tap.
        areas.end(engine::Vec2(-1, -1));
        endHold();
    }
}

// Handles a touch at whatever stage it has reached: before the timer fires it is unscheduled,
// afterwards fast playback is switched off. With no touch running it changes nothing, so reset can
// call it at any time.
void GameboardFeedInfo::endHold()
{
    touchId = -1;
    if (holdPending) {
        holdPending = false;
        unschedule(kHoldTimerKey);
    }
    if (holding) {
        holding = false;
        if (controller) {
            controller->enableFastPlayback(false);
        }
    }
}
