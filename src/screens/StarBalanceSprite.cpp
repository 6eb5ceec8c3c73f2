/*
 * Builds a bubble sized to the balance text and plays a short timed show that ends by removing the
 * sprite from its parent. Construction leaves the bubble collapsed and the price hidden, and
 * startShow brings both in. The caller must position the sprite before startShow, since the
 * movement starts from the current position.
 */
#include "screens/StarBalanceSprite.h"

#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scale9Sprite.h"

#include <string>

StarBalanceSprite* StarBalanceSprite::create(int balance, int price)
{
    return engine::autoreleaseInitialised(new StarBalanceSprite(), [balance, price](StarBalanceSprite& made) {
        return made.initWithBalance(balance, price);
    });
}

bool StarBalanceSprite::initWithBalance(int balance, int price)
{
    if (!engine::Sprite::init()) {
        return false;
    }
    // The labels below look their style up by name, so the styles have to be registered first.
    ScreenTextStyles::ensureRegistered();
    background = engine::Scale9Sprite::createWithSpriteFrameName(kBackgroundFrame);
    engine::Sprite* caret = engine::Sprite::createWithSpriteFrameName(kCaretFrame);
    balanceLabel = StyledLabel::create(std::to_string(balance), ScreenTextStyles::kStarPrice);
    priceLabel = StyledLabel::create(std::to_string(price), ScreenTextStyles::kStarPrice);
    if (!background || !caret || !balanceLabel || !priceLabel) {
        return false;
    }
    // Lets the fade-out run on this sprite carry over to the bubble, caret and balance inside it.
    setCascadeOpacityEnabled(true);
    const engine::Size bubble = background->getContentSize();
    // The bubble widens by the width of the balance text. A 40 x 24 bubble, an 18 wide text and a
    // 10 x 6 caret give a sprite of 58 x 30, with the bubble centred at (29, 18) and the caret's
    // centre at y = 7, one above the bubble's lower edge at 6.
    const float width = bubble.width + balanceLabel->getContentSize().width;
    background->setContentSize(engine::Size(width, bubble.height));
    const engine::Size caretSize = caret->getContentSize();
    setContentSize(engine::Size(width, bubble.height + caretSize.height));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    const float centreX = width / 2;
    const float bubbleY = caretSize.height + bubble.height / 2;
    background->setPosition(centreX, bubbleY);
    background->setVisible(false);
    background->setScaleX(0);
    caret->setPosition(centreX, bubbleY - 0.5f * bubble.height + 1);
    balanceLabel->setPosition(centreX, bubbleY);
    const engine::Size labelSize = balanceLabel->getContentSize();
    priceLabel->setPosition(centreX + labelSize.width / 2, bubbleY + priceLabel->getContentSize().height);
    priceLabel->setVisible(false);
    addChild(background);
    addChild(caret, 1);
    addChild(balanceLabel, 2);
    addChild(priceLabel, 3);
    return true;
}

void StarBalanceSprite::startShow()
{
    // The sprite jumps up by half its height and glides the other half, so one 30 high ends 30
    // above its start. After a second it fades and narrows to nothing, and the callback comes at
    // 0.05 + 1.0 + 0.1 = 1.15 seconds.
    const float half = getContentSize().height / 2;
    setPosition(getPosition().x, getPosition().y + half);
    runAction(engine::Sequence::create({
        engine::EaseOut::create(engine::MoveBy::create(0.05f, engine::Vec2(0, half)), 2.0f),
        engine::DelayTime::create(1.0f),
        engine::Spawn::create({engine::FadeOut::create(0.1f), engine::ScaleTo::create(0.1f, 0.0f, 1.0f)}),
        engine::CallFunc::create([this] { onAnimationDone(); }),
    }));
    background->setVisible(true);
    background->runAction(engine::ScaleTo::create(0.1f, 1.0f, 1.0f));
    priceLabel->setVisible(true);
    priceLabel->setOpacity(0);
    // The price takes 0.3 + 0.3 + 0.5 = 1.1 seconds and so ends just before the sprite leaves at
    // 1.15. Lengthening it means lengthening the wait above too.
    priceLabel->runAction(engine::Sequence::create({
        engine::DelayTime::create(0.3f),
        engine::Spawn::create({engine::FadeIn::create(0.3f), engine::MoveBy::create(0.3f, engine::Vec2(0, 10))}),
        engine::Spawn::create({engine::FadeOut::create(0.5f), engine::MoveBy::create(0.5f, engine::Vec2(0, 15))}),
    }));
}

void StarBalanceSprite::onAnimationDone()
{
    removeFromParentAndCleanup(true);
}
