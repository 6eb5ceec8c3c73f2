/*
 * Builds the title strip with a caret hanging under it, and adds swipe arrows and a refresh
 * caption when asked. Arrow taps go through the scroll handlers to the callbacks given with the
 * arrows. The arrows stay hidden until their entrance animation is started, so they have to be
 * created first. Adding the arrows, or adding, showing, hiding or rewording the caption, runs the
 * layout again, because each can change the room or place of the title.
 */
#include "screens/WordSelectHeader.h"

#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "ui/StyledLabel.h"
#include "ui/UIControlButton.h"

#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Scale9Sprite.h"
#include "platform/engine/Sprite.h"

#include <algorithm>

WordSelectHeader* WordSelectHeader::blockWithReuseIdentifierAndStyle(const std::string& identifier,
                                                                     const std::string& style)
{
    // Only kStyle is registered here; a different `style` passed in is not.
    if (!TableBlockStyled::findStyle(kStyle)) {
        ScreenTextStyles::ensureRegistered();
        TableBlockStyle s;
        s.backgroundFrame = "UIAtlas/ChooseWordCategory-Bg.png";
        s.textStyle = ScreenTextStyles::kHeader;
        TableBlockStyled::registerStyle(kStyle, s);
    }
    WordSelectHeader* header = engine::createAutoreleased<WordSelectHeader>(identifier, style);
    if (header && !header->initHeader()) {
        return nullptr;
    }
    return header;
}

WordSelectHeader* WordSelectHeader::create()
{
    return blockWithReuseIdentifierAndStyle(kStyle, kStyle);
}

bool WordSelectHeader::initHeader()
{
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    // Only the arrows take touches; the strip itself is no button.
    setTouchEnabled(false);
    caret = engine::Sprite::createWithSpriteFrameName(kCaretFrame);
    if (caret) {
        caret->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // The anchor is the caret's top middle, so a caret 20 high rests with its top 5 below the
        // strip's bottom edge, drawn behind the strip by its negative order.
        caretRestY = -caret->getContentSize().height / 4;
        caret->setPosition(getContentSize().width / 2, caretRestY);
        addChild(caret, -2);
    }
    return true;
}

// Returns null when the button or its normal image cannot be made; the pressed image is optional.
// One image serves both sides, the left arrow being flipped by a negative x scale. The arrow is a
// square as high as the strip.
UIControlButton* WordSelectHeader::makeArrow(bool mirrored)
{
    UIControlButton* arrow = UIControlButton::create();
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(kArrowFrame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(kArrowSelectedFrame);
    if (!arrow || !normal) {
        return nullptr;
    }
    arrow->setIconForState(normal, ControlState::Normal);
    if (selected) {
        arrow->setIconForState(selected, ControlState::Highlighted);
    }
    const float side = getContentSize().height;
    arrow->setPreferredSize(engine::Size(side, side));
    arrow->setContentSize(engine::Size(side, side));
    arrow->setScaleX(mirrored ? -1.0f : 1.0f);
    arrow->setVisible(false);
    addChild(arrow, 2);
    return arrow;
}

void WordSelectHeader::createSwipeArrows(std::function<void()> left, std::function<void()> right)
{
    // Stored before the arrows are wired up, since scrollLeft and scrollRight call them.
    onLeft = std::move(left);
    onRight = std::move(right);
    leftArrow = makeArrow(true);
    rightArrow = makeArrow(false);
    if (leftArrow) {
        leftArrow->addTargetWithActionForControlEvents(this, controlHandler(&WordSelectHeader::scrollLeft),
                                                       kControlEventTouchUpInside);
    }
    if (rightArrow) {
        rightArrow->addTargetWithActionForControlEvents(this, controlHandler(&WordSelectHeader::scrollRight),
                                                        kControlEventTouchUpInside);
    }
    needsLayout();
}

void WordSelectHeader::startArrowInAnimation()
{
    for (UIControlButton* arrow : {leftArrow, rightArrow}) {
        if (!arrow) {
            continue;
        }
        // The sign has to be read before the scale is overwritten, or the left arrow would turn
        // round. The left one grows from -0.5 to -1, the right one from 0.5 to 1. Stopping earlier
        // actions lets a repeated call start over from half size.
        const float mirror = arrow->getScaleX() < 0 ? -1.0f : 1.0f;
        arrow->stopAllActions();
        arrow->setVisible(true);
        arrow->setOpacity(255);
        arrow->setScaleX(0.5f * mirror);
        arrow->setScaleY(0.5f);
        arrow->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kArrowInSeconds, mirror, 1.0f)));
    }
}

void WordSelectHeader::setArrowsOpacity(std::uint8_t opacity)
{
    for (UIControlButton* arrow : {leftArrow, rightArrow}) {
        if (arrow) {
            arrow->setOpacity(opacity);
        }
    }
}

void WordSelectHeader::createWordRefreshLabel()
{
    refreshLabel = StyledLabel::create("", ScreenTextStyles::kCaption);
    if (refreshLabel) {
        // Hidden at first, so the title stays centred until showWordRefreshLabel(true).
        refreshLabel->setVisible(false);
        addChild(refreshLabel, 1);
    }
    needsLayout();
}

void WordSelectHeader::showWordRefreshLabel(bool visible)
{
    if (refreshLabel) {
        refreshLabel->setVisible(visible);
    }
    needsLayout();
}

bool WordSelectHeader::isWordRefreshLabelShown() const
{
    return refreshLabel && refreshLabel->isVisible();
}

void WordSelectHeader::setWordRefreshText(const std::string& text)
{
    // An unchanged text skips the layout, so the same caption can be set repeatedly at little
    // cost.
    if (refreshLabel && refreshLabel->getString() != text) {
        refreshLabel->setString(text);
        needsLayout();
    }
}

// Squashes the caret by `dip` against a fixed bottom edge: the top goes down by as much as the
// height shrinks. For a caret 20 high resting at -5, a dip of 5 puts the top at -10 with scale
// 0.75, so the bottom stays at -25. The opacity falls with the square of the scale, here to 143. A
// dip of the full height or more leaves it flat and fully transparent.
void WordSelectHeader::dipCaret(float dip)
{
    if (!caret) {
        return;
    }
    const float height = caret->getContentSize().height;
    const float squash = height > 0 ? std::max(0.0f, (height - dip) / height) : 0.0f;
    caret->setPosition(caret->getPosition().x, caretRestY - dip);
    caret->setScaleY(squash);
    caret->setOpacity(static_cast<std::uint8_t>(squash * squash * 255));
}

void WordSelectHeader::scrollLeft(engine::Ref*, unsigned)
{
    // Empty until createSwipeArrows is given a callback, and an empty one may be passed there too.
    if (onLeft) {
        onLeft();
    }
}

void WordSelectHeader::scrollRight(engine::Ref*, unsigned)
{
    if (onRight) {
        onRight();
    }
}

void WordSelectHeader::needsLayout()
{
    TableBlockStyled::needsLayout();
    const engine::Size size = getContentSize();
    // Room is kept on both sides as soon as the arrows exist, even while hidden, so the title does
    // not jump when they appear. At 320 by 40 and scale 1 the room is 44, the arrows sit at 22 and
    // 298, and the title gets 232.
    const float arrowRoom = leftArrow ? leftArrow->getContentSize().width + 4 * ViewMetrics::scaleFactor : 0;
    if (leftArrow) {
        leftArrow->setPosition(arrowRoom / 2, size.height / 2);
        rightArrow->setPosition(size.width - arrowRoom / 2, size.height / 2);
    }
    engine::LabelTTF* title = getTitleLabel();
    if (!title) {
        return;
    }
    const float textWidth = size.width - 2 * arrowRoom;
    StyledLabel::fitWidth(title, textWidth);
    const bool countdown = isWordRefreshLabelShown();
    // A visible caption pushes the title up to share the strip: at height 50 they sit at 32 and
    // 12, while a title alone sits at 25.
    title->setPosition(size.width / 2, countdown ? size.height * 0.64f : size.height / 2);
    if (refreshLabel) {
        StyledLabel::fitWidth(refreshLabel, textWidth);
        refreshLabel->setPosition(size.width / 2, size.height * 0.24f);
    }
}
