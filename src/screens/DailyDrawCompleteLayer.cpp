#include "screens/DailyDrawCompleteLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotificationNames.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"

DailyDrawCompleteLayer* DailyDrawCompleteLayer::create()
{
    return engine::createAutoreleased<DailyDrawCompleteLayer>();
}

bool DailyDrawCompleteLayer::init()
{
    if (!AbstractGameboardLayer::init()) {
        return false;
    }
    engine::LabelTTF* title = StyledLabel::create(
        CSMBridgeGameToApp::getBridge()->getLocalizedString("Game", "DAILYDRAW_COMPLETE_TITLE"),
        ScreenTextStyles::kHeadline);
    if (!title) {
        return false;
    }
    engine::Node* panel = getPanel();
    const engine::Size size = panel->getContentSize();
    StyledLabel::fitWidth(title, size.width * 0.9f);
    title->setPosition(size.width / 2, size.height / 2);
    panel->addChild(title);
    return true;
}

void DailyDrawCompleteLayer::startShow()
{
    AbstractGameboardLayer::startShow();
    runAction(engine::Sequence::create({engine::DelayTime::create(kShowSeconds + kHoldSeconds),
                                        engine::CallFunc::create([] {
                                            engine::NotificationCenter::sharedNotificationCenter()->postNotification(
                                                GameboardNotificationName::kTurnTransitionComplete);
                                        })}));
}
