/*
 * Builds the strip once in `init` and afterwards changes its two labels in place. Entering the
 * stage, a currency notification and the shop's callback each lead to `onUpdateBalance`, which
 * asks the host for both amounts and fits the texts again. Observing lasts from `onEnter` to
 * `onExit`, while `awaitingShop` spans a visit from `onShop` to `onBackFromShop`, so one visit is
 * opened and answered once.
 */
#include "screens/BalanceInfoBar.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"
#include "ui/UIControlButton.h"

#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scale9Sprite.h"

namespace name = GameboardNotificationName;

BalanceInfoBar* BalanceInfoBar::create()
{
    return engine::createAutoreleased<BalanceInfoBar>();
}

bool BalanceInfoBar::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    ScreenTextStyles::ensureRegistered();
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    // The bar gets what the navigation bar leaves of the combined height: 100 for both and 60 for
    // the top bar would make it 40 high.
    const float height = ViewMetrics::topBarPlusInfoBarHeight - ViewMetrics::topBarHeight;
    const float margin = 8 * ViewMetrics::scaleFactor;
    setAnchorPoint(engine::Vec2(0, 1));
    setContentSize(engine::Size(width, height));
    if (engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName(kBackgroundFrame)) {
        background->setContentSize(engine::Size(width, height));
        background->setAnchorPoint(engine::Vec2(0, 0));
        addChild(background, -1);
    }
    softLabel = StyledLabel::create("", ScreenTextStyles::kBalance);
    hardLabel = StyledLabel::create("", ScreenTextStyles::kBalance);
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    shopButton = UIControlButton::create(kShopButtonFrame, host->getLocalizedString("Game", "BALANCE_SHOP"),
                                         ScreenTextStyles::kButton);
    if (!softLabel || !hardLabel || !shopButton) {
        return false;
    }
    softLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    softLabel->setPosition(margin, height / 2);
    hardLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    hardLabel->setPosition(width * 0.35f, height / 2);
    shopButton->setMargins(margin, 0);
    shopButton->setPreferredSize(engine::Size(shopButton->getContentSize().width, height * 0.9f));
    shopButton->setContentSize(engine::Size(shopButton->getContentSize().width, height * 0.9f));
    // Placed after the resizing, since the position depends on the button's final width.
    shopButton->setPosition(width - margin - shopButton->getContentSize().width / 2, height / 2);
    shopButton->addTargetWithActionForControlEvents(this, controlHandler(&BalanceInfoBar::onShop),
                                                    kControlEventTouchUpInside);
    addChild(softLabel);
    addChild(hardLabel);
    addChild(shopButton);
    // Comes last because fitting the texts reads the labels' positions and the button's box.
    onUpdateBalance();
    return true;
}

void BalanceInfoBar::onEnter()
{
    engine::Layer::onEnter();
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(this, name::kCurrencyUpdate,
                                                                        [this](void*) { onUpdateBalance(); });
    // A currency change posted while the bar was off the stage found no observer here, so the
    // amounts are read anew.
    onUpdateBalance();
}

void BalanceInfoBar::onExit()
{
    // The observer's lambda holds a bare `this`, so it must not outlast the bar's time on the
    // stage.
    engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, name::kCurrencyUpdate);
    engine::Layer::onExit();
}

void BalanceInfoBar::onUpdateBalance()
{
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    // The labels are anchored at their left edges, so this is the distance between the two starts.
    // With a width of 400 and a margin of 8 it is 140 - 8 = 132: the soft text is fitted to 125.4,
    // and the hard text to what lies between 140 and the button, less 6.6.
    const float room = hardLabel->getPosition().x - softLabel->getPosition().x;
    softLabel->setString(host->formatLocalizedStringWithName(
        "Game", "BALANCE_SOFT", "amount", std::to_string(host->getCurrentUserCurrencyQuantity("soft"))));
    hardLabel->setString(host->formatLocalizedStringWithName(
        "Game", "BALANCE_HARD", "amount", std::to_string(host->getCurrentUserCurrencyQuantity("hard"))));
    StyledLabel::fitWidth(softLabel, room * 0.95f);
    StyledLabel::fitWidth(hardLabel, shopButton->boundingBox().getMinX() - hardLabel->getPosition().x - room * 0.05f);
}

void BalanceInfoBar::onShop(engine::Ref*, unsigned)
{
    if (awaitingShop) {
        return;
    }
    awaitingShop = true;
    CSMBridgeGameToApp::getBridge()->showShop(kShopSection, -1,
                                              CSMHostCallback(this, &BalanceInfoBar::onBackFromShop));
}

void BalanceInfoBar::onBackFromShop(const std::string&)
{
    if (!awaitingShop) {
        return;
    }
    // The flag and the labels are settled before the post, so its observers find the new balance
    // showing and the button usable again.
    awaitingShop = false;
    onUpdateBalance();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name::kReturnFromShop);
}
