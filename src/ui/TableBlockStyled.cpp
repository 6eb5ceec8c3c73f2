/*
 * Builds a pressable table row from a registered style and keeps its parts arranged. The style is
 * read once, in init, which creates the child nodes; later setters swap single parts. Changes of
 * size, title, icon or background end in needsLayout, which places the children from the current
 * content size and picks the normal or pressed look. Backgrounds are drawn lowest, then the caps,
 * then icon and title.
 */
#include "ui/TableBlockStyled.h"

#include "ui/StyledLabel.h"

#include <map>

using engine::Size;
using engine::Vec2;

namespace {

// Created on first use, so styles can be registered even during static initialisation.
std::map<std::string, TableBlockStyle>& styles()
{
    static std::map<std::string, TableBlockStyle> registry;
    return registry;
}

const engine::Color3B kPressedTint = engine::color3B(190, 190, 190);

} // namespace

void TableBlockStyled::registerStyle(const std::string& name, const TableBlockStyle& style)
{
    styles()[name] = style;
}

// The pointer leads into the registry: adding other styles leaves it valid, while registering the
// same name again changes what it points to.
const TableBlockStyle* TableBlockStyled::findStyle(const std::string& name)
{
    auto found = styles().find(name);
    return found == styles().end() ? nullptr : &found->second;
}

TableBlockStyled* TableBlockStyled::block(const std::string& identifier, const std::string& style,
                                          engine::Ref* target, ControlHandler handler)
{
    TableBlockStyled* made = blockWithReuseIdentifierAndStyle(identifier, style);
    if (made) {
        made->setTarget(target, handler);
    }
    return made;
}

TableBlockStyled* TableBlockStyled::blockWithReuseIdentifierAndStyle(const std::string& identifier,
                                                                     const std::string& style)
{
    return engine::createAutoreleased<TableBlockStyled>(identifier, style);
}

bool TableBlockStyled::init(const std::string& reuseIdentifier, const std::string& style)
{
    if (!UIControl::init()) {
        return false;
    }
    identifier = reuseIdentifier;
    styleName = style;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    const TableBlockStyle* found = findStyle(style);
    const TableBlockStyle plain;
    // An unknown style falls back to a default one with no frames, which has to live as long as
    // this reference.
    const TableBlockStyle& s = found ? *found : plain;
    iconInset = s.iconInset;
    Size size = s.size;
    if (!s.backgroundFrame.empty()) {
        setBackgroundFrame(s.backgroundFrame);
        // The frame's size is taken just when neither dimension is set; a style size of 300 by 0
        // is used as it stands.
        if (background && size.width <= 0 && size.height <= 0) {
            size = background->getOriginalSize();
        }
    }
    if (!s.highlightedBackgroundFrame.empty()) {
        highlightedBackground = engine::Scale9Sprite::createWithSpriteFrameName(s.highlightedBackgroundFrame);
        if (highlightedBackground) {
            addChild(highlightedBackground.get(), -2);
        }
    }
    if (!s.leftCapFrame.empty()) {
        leftCap = engine::Sprite::createWithSpriteFrameName(s.leftCapFrame);
        if (leftCap) {
            addChild(leftCap.get(), -1);
        }
    }
    if (!s.rightCapFrame.empty()) {
        rightCap = engine::Sprite::createWithSpriteFrameName(s.rightCapFrame);
        if (rightCap) {
            addChild(rightCap.get(), -1);
        }
    }
    titleLabel = StyledLabel::create("", s.textStyle);
    // The title is the one child a block cannot do without, since the title methods use it without
    // a null check.
    if (!titleLabel) {
        return false;
    }
    addChild(titleLabel.get(), 1);
    // Comes last because the override runs the layout, which now finds the children created above.
    setContentSize(size);
    return true;
}

void TableBlockStyled::setTarget(engine::Ref* newTarget, ControlHandler newHandler)
{
    // The old pair is unregistered first, or a press would call both targets. Passing null for
    // either argument leaves the block without a target.
    if (target && handler) {
        removeTargetWithActionForControlEvents(target, handler, kControlEventTouchUpInside);
    }
    target = newTarget;
    handler = newHandler;
    if (target && handler) {
        addTargetWithActionForControlEvents(target, handler, kControlEventTouchUpInside);
    }
}

void TableBlockStyled::setTitle(const std::string& title)
{
    titleLabel->setString(title);
    needsLayout();
}

const std::string& TableBlockStyled::getTitle() const
{
    return titleLabel->getString();
}

void TableBlockStyled::setTextColor(const engine::Color3B& color)
{
    titleLabel->setColor(color);
}

void TableBlockStyled::setIcon(engine::Node* node)
{
    if (icon) {
        icon->removeFromParentAndCleanup(true);
    }
    icon = node;
    if (icon) {
        if (icon->getParent()) {
            // A node can have one parent at a time. Detaching without cleanup keeps the icon's
            // running actions alive through the move.
            icon->removeFromParentAndCleanup(false);
        }
        addChild(icon.get(), 1);
    }
    needsLayout();
}

void TableBlockStyled::setBackgroundFrame(const std::string& frameName)
{
    engine::Scale9Sprite* sprite = engine::Scale9Sprite::createWithSpriteFrameName(frameName);
    // A frame that cannot be made leaves the present background in place.
    if (!sprite) {
        return;
    }
    if (background) {
        background->removeFromParentAndCleanup(true);
    }
    background = sprite;
    addChild(background.get(), -2);
    needsLayout();
}

void TableBlockStyled::setContentSize(const Size& size)
{
    UIControl::setContentSize(size);
    needsLayout();
}

void TableBlockStyled::needsLayout()
{
    // A nested call made while the children are being placed returns at once, which prevents
    // recursion.
    if (layingOut) {
        return;
    }
    layingOut = true;
    const Size size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    const float leftWidth = leftCap ? leftCap->getContentSize().width : 0;
    const float rightWidth = rightCap ? rightCap->getContentSize().width : 0;
    // A row 300 wide with caps of 20 and 30 leaves 250 for the middle; caps wider than the row
    // give 0 instead of a negative width.
    const Size middle(std::max(0.0f, size.width - leftWidth - rightWidth), size.height);
    const bool pressed = isHighlighted();
    // Both backgrounds get the same geometry, so swapping them on a press does not shift the row.
    for (engine::Scale9Sprite* sprite : {background.get(), highlightedBackground.get()}) {
        if (sprite) {
            sprite->setAnchorPoint(Vec2(0, 0.5f));
            sprite->setPreferredSize(middle);
            sprite->setPosition(leftWidth, centre.y);
        }
    }
    if (background) {
        background->setVisible(!pressed || !highlightedBackground);
        // White restores the normal colours once the press is over.
        background->setColor(pressed && !highlightedBackground ? kPressedTint : engine::color3B(255, 255, 255));
    }
    if (highlightedBackground) {
        highlightedBackground->setVisible(pressed);
    }
    if (leftCap) {
        leftCap->setAnchorPoint(Vec2(0, 0.5f));
        leftCap->setPosition(0, centre.y);
    }
    if (rightCap) {
        rightCap->setAnchorPoint(Vec2(1, 0.5f));
        rightCap->setPosition(size.width, centre.y);
    }
    if (icon) {
        const engine::Rect box = icon->boundingBox();
        // Working from the bounding box makes the icon's anchor and scale irrelevant. A 40 by 40
        // icon anchored at its centre has an offset of (20, 20); with a cap of 20, an inset of 8
        // and a centre height of 30, its box starts at (28, 10) and its position becomes (48, 30).
        const Vec2 boxToPosition = icon->getPosition() - box.origin;
        icon->setPosition(Vec2(leftWidth + iconInset, centre.y - box.size.height / 2) + boxToPosition);
    }
    // Still null when init sets the background, as that already triggers a layout.
    if (titleLabel) {
        titleLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        titleLabel->setPosition(centre);
    }
    layingOut = false;
}
