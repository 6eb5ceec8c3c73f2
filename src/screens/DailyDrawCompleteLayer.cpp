/*
 * Builds a panel with a centred title over a dark backdrop, then closes itself by timer instead of
 * by a button. Nothing is timed until startShow, which starts the base class's show and queues a
 * delay followed by the notification that ends the turn.
 */
#include "screens/DailyDrawCompleteLayer.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotificationNames.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"

#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/NotificationCenter.h"

namespace {

// An alpha of 215 out of 255 is about 84% opaque, so the drawing still shows faintly through.
constexpr engine::Color4B kBackdrop{18, 40, 60, 215};

} // namespace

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
    // Tested before the panel is touched: a title that can't be made fails the whole layer.
    if (!title) {
        return false;
    }
    engine::Node* panel = getPanel();
    const engine::Size size = panel->getContentSize();
    // The canvas under the layer is white, as the texts are.
    panel->addChild(engine::LayerColor::create(kBackdrop, size.width, size.height), -1);
    StyledLabel::fitWidth(title, size.width * 0.9f);
    title->setPosition(size.width / 2, size.height / 2);
    panel->addChild(title);
    return true;
}

void DailyDrawCompleteLayer::startShow()
{
    AbstractGameboardLayer::startShow();
    // The wait starts together with the show, so the show's own length is added to the hold; with
    // kHoldSeconds alone, the panel would stand complete for less than 1.5 seconds. The callback
    // captures nothing and so doesn't depend on the layer's state.
    runAction(engine::Sequence::create({engine::DelayTime::create(kShowSeconds + kHoldSeconds),
                                        engine::CallFunc::create([] {
                                            engine::NotificationCenter::sharedNotificationCenter()->postNotification(
                                                GameboardNotificationName::kTurnTransitionComplete);
                                        })}));
}
