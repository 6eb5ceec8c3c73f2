/*
 * Builds a panel with three labels, lays them out again when their texts change, and turns a tap
 * into its own removal plus two notifications. initWithOffsetY must succeed before anything else,
 * since setTexts and layOut use the labels without checking them. Touches are taken only from
 * enableForInput on; a touch that begins and ends inside the view then leads to dismiss.
 */
#include "screens/AbstractGameboardInfoView.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"
#include "ui/TouchPriority.h"

#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Touch.h"
#include "platform/engine/TouchDispatcher.h"

namespace {

constexpr float kPadding = 16;

} // namespace

bool AbstractGameboardInfoView::initWithOffsetY(float offsetY)
{
    if (!engine::Layer::init()) {
        return false;
    }
    ScreenTextStyles::ensureRegistered();
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    setContentSize(engine::Size(window.width, window.height - offsetY));
    setPosition(0, 0);
    setTouchPriority(kTouchPriorityInfoView);
    panel = engine::LayerColor::create(engine::Color4B{18, 40, 60, 215}, window.width, window.height - offsetY);
    headline = StyledLabel::create("", ScreenTextStyles::kHeadline);
    body = StyledLabel::create("", ScreenTextStyles::kBody);
    hint = StyledLabel::create(CSMBridgeGameToApp::getBridge()->getLocalizedString("Game", "INFO_TAP_TO_START"),
                               ScreenTextStyles::kBody);
    if (!panel || !headline || !body || !hint) {
        return false;
    }
    addChild(panel);
    addChild(headline);
    addChild(body);
    addChild(hint);
    layOut();
    return true;
}

void AbstractGameboardInfoView::setTexts(const std::string& headlineText, const std::string& bodyText)
{
    headline->setString(headlineText);
    body->setString(bodyText);
    layOut();
}

void AbstractGameboardInfoView::layOut()
{
    const engine::Size size = getContentSize();
    const float padding = kPadding * ViewMetrics::scaleFactor;
    const float textWidth = size.width - 2 * padding;
    // The width is set before the body's height is read below, because wrapping decides that
    // height.
    body->setDimensions(engine::Size(textWidth, 0));
    StyledLabel::fitWidth(headline, textWidth);
    StyledLabel::fitWidth(hint, textWidth);
    const float centre = size.height * 0.55f;
    // The headline sits above the centre line and the body hangs below it. In a view 1000 high
    // with padding 16, the line is at 550; a headline 40 high at scale 1 is placed at 586 and a
    // body 100 high at 500. The scale is multiplied in because the content size does not reflect
    // it.
    headline->setPosition(size.width / 2, centre + padding + headline->getContentSize().height * headline->getScaleY() / 2);
    body->setPosition(size.width / 2, centre - body->getContentSize().height / 2);
    hint->setPosition(size.width / 2, padding * 2 + hint->getContentSize().height / 2);
}

void AbstractGameboardInfoView::enableForInput()
{
    setTouchEnabled(true);
}

void AbstractGameboardInfoView::registerWithTouchDispatcher()
{
    // The last argument makes the view swallow the touches it claims, so they do not reach targets
    // served later.
    engine::Director::sharedDirector()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), true);
}

bool AbstractGameboardInfoView::contains(const engine::Touch* touch) const
{
    const engine::Vec2 local = convertTouchToNodeSpace(touch);
    const engine::Size& size = getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool AbstractGameboardInfoView::touchBegan(engine::Touch* touch)
{
    return isVisible() && contains(touch);
}

void AbstractGameboardInfoView::touchEnded(engine::Touch* touch)
{
    // Checked again so that a finger dragged out of the view before lifting cancels the tap.
    if (contains(touch)) {
        dismiss();
    }
}

void AbstractGameboardInfoView::dismiss()
{
    // The posts may replace this view; it stays alive until they are done.
    engine::RefPtr<AbstractGameboardInfoView> self(this);
    // Input is off and the view is out of its parent before the posts, so a listener that shows
    // another info view finds the place free.
    setTouchEnabled(false);
    removeFromParentAndCleanup(true);
    engine::NotificationCenter* center = engine::NotificationCenter::sharedNotificationCenter();
    center->postNotification(GameboardNotificationName::kTapToStart);
    center->postNotification(GameboardNotificationName::kUnpause);
}
