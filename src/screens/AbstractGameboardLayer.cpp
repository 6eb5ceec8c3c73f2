/*
 * Sets up a transparent window-sized layer that holds its content on one panel, and animates both
 * into view. init leaves the layer invisible but already claiming touches; startShow then runs the
 * fade on the layer and the pop on the panel together. Whatever sits on the panel follows both.
 */
#include "screens/AbstractGameboardLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "screens/ScreenTextStyles.h"
#include "ui/TouchPriority.h"
#include "ui/UIControlButton.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Director.h"
#include "platform/engine/TouchDispatcher.h"

bool AbstractGameboardLayer::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    ScreenTextStyles::ensureRegistered();
    const engine::Size window = engine::Director::sharedDirector()->getWinSize();
    setContentSize(window);
    // Both nodes pass their opacity down, so setting it to 0 here also hides the panel's children.
    setCascadeOpacityEnabled(true);
    setOpacity(0);
    setTouchPriority(kTouchPriorityInfoView);
    setTouchEnabled(true);
    panel = engine::Node::create();
    panel->setCascadeOpacityEnabled(true);
    panel->setContentSize(window);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(window.width / 2, window.height / 2);
    addChild(panel);
    return true;
}

void AbstractGameboardLayer::startShow()
{
    // Stopping earlier actions lets a repeated call start over from the hidden state without two
    // animations competing.
    stopAllActions();
    panel->stopAllActions();
    setOpacity(0);
    panel->setScale(0.8f);
    runAction(engine::FadeIn::create(kShowSeconds));
    panel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kShowSeconds, 1.0f)));
}

void AbstractGameboardLayer::registerWithTouchDispatcher()
{
    engine::Director::sharedDirector()->getTouchDispatcher().addTargetedDelegate(this, getTouchPriority(), true);
}

bool AbstractGameboardLayer::touchBegan(engine::Touch*)
{
    return isVisible();
}

UIControlButton* AbstractGameboardLayer::makeButton(const std::string& key)
{
    const std::string title = CSMBridgeGameToApp::getBridge()->getLocalizedString("Game", key);
    UIControlButton* button = UIControlButton::create(kButtonFrame, title, ScreenTextStyles::kButton);
    if (button) {
        // Lower numbers are served first, so the button gets a touch before the layer claims it.
        button->setTouchPriority(kTouchPriorityInfoView - 1);
        panel->addChild(button);
    }
    return button;
}
