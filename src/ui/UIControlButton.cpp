/*
 * Keeps a button's parts in maps keyed by control state and shows those that fit the current one.
 * Setters that can alter the natural size go through fitContent, which ends in needsLayout
 * directly or by way of setContentSize; the others call needsLayout alone. State changes in the
 * base class arrive at needsLayout too, so visibility, title text, colour and positions are all
 * settled there. The touch zoom is separate and works on the node's scale, leaving the content
 * size alone.
 */
#include "ui/UIControlButton.h"

#include "ui/StyledLabel.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/Scale9Sprite.h"

#include <algorithm>

using engine::Node;
using engine::RefPtr;
using engine::Scale9Sprite;
using engine::Size;
using engine::Vec2;

UIControlButton* UIControlButton::create()
{
    return engine::createAutoreleased<UIControlButton>();
}

UIControlButton* UIControlButton::create(const std::string& frameName, const std::string& title,
                                         const std::string& styleName)
{
    UIControlButton* button = create();
    if (button) {
        // Set before the title, so that the label is created in this style.
        button->setTitleStyle(styleName);
        button->setBackgroundSpriteFrameForState(frameName, ControlState::Normal);
        button->setTitleForState(title, ControlState::Normal);
    }
    return button;
}

bool UIControlButton::init()
{
    if (!UIControl::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// Gives a pointer into the map, or null when neither the state nor Normal has an entry. With only
// a Normal title set, asking for Disabled yields the Normal one. The pointer is good only while
// that entry stays in the map.
template <class V>
const V* UIControlButton::forState(const std::map<ControlState, V>& values, ControlState state)
{
    auto found = values.find(state);
    if (found == values.end()) {
        found = values.find(ControlState::Normal);
    }
    return found == values.end() ? nullptr : &found->second;
}

// --- Parts

void UIControlButton::setBackgroundSpriteForState(Scale9Sprite* sprite, ControlState state)
{
    setBackgroundForState(sprite, state);
}

void UIControlButton::setBackgroundColorForState(const engine::Color4B& color, ControlState state)
{
    // Created without a size, because needsLayout stretches it to the button and fitContent does
    // not count it.
    setBackgroundForState(engine::LayerColor::create(color, 0, 0), state);
}

void UIControlButton::setBackgroundForState(Node* background, ControlState state)
{
    // The maps and the parent may hold the only references, and both can be dropped below before
    // the node is added again.
    RefPtr<Node> keep(background);
    auto previous = backgrounds.find(state);
    if (previous != backgrounds.end()) {
        // The same node for the same state needs no work.
        if (previous->second.get() == background) {
            return;
        }
        previous->second->removeFromParentAndCleanup(false);
        backgrounds.erase(previous);
    }
    if (background) {
        if (Node* owner = background->getParent()) {
            // The owner may also be this button. The node then leaves its old state and moves to
            // the new one, so no two states share a background.
            auto* other = dynamic_cast<UIControlButton*>(owner);
            if (other) {
                for (auto it = other->backgrounds.begin(); it != other->backgrounds.end();) {
                    it = it->second.get() == background ? other->backgrounds.erase(it) : std::next(it);
                }
            }
            background->removeFromParentAndCleanup(false);
            if (other) {
                // The other button may have been showing this node and must now choose its
                // fallback.
                other->needsLayout();
            }
        }
        backgrounds[state] = background;
        // Backgrounds lie at -1, icons at 0 and the title at 1, which keeps the title on top
        // whatever the order of the calls.
        addChild(background, -1);
    }
    fitContent();
}

Scale9Sprite* UIControlButton::setBackgroundSpriteFrameForState(const std::string& frameName, ControlState state)
{
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName(frameName);
    if (sprite) {
        setBackgroundSpriteForState(sprite, state);
    }
    return sprite;
}

Scale9Sprite* UIControlButton::getBackgroundSpriteForState(ControlState state) const
{
    return dynamic_cast<Scale9Sprite*>(getBackgroundForState(state));
}

Node* UIControlButton::getBackgroundForState(ControlState state) const
{
    auto found = backgrounds.find(state);
    return found == backgrounds.end() ? nullptr : found->second.get();
}

Node* UIControlButton::getCurrentBackground() const
{
    const RefPtr<Node>* found = forState(backgrounds, getState());
    return found ? found->get() : nullptr;
}

void UIControlButton::setIconForState(Node* icon, ControlState state)
{
    // Setting the icon the state already has still runs through the removal below, and this
    // reference carries it over to being added again.
    RefPtr<Node> keep(icon);
    auto previous = icons.find(state);
    if (previous != icons.end()) {
        previous->second->removeFromParentAndCleanup(true);
        icons.erase(previous);
    }
    if (icon) {
        if (icon->getParent()) {
            icon->removeFromParentAndCleanup(false);
        }
        icons[state] = icon;
        addChild(icon, 0);
    }
    // Icons take no part in the fitted size, so placing them is enough.
    needsLayout();
}

Node* UIControlButton::getIconForState(ControlState state) const
{
    auto found = icons.find(state);
    return found == icons.end() ? nullptr : found->second.get();
}

void UIControlButton::setTitleStyle(const std::string& styleName)
{
    // Remembered even without a label, for the one setTitleForState creates later.
    titleStyle = styleName;
    if (titleLabel) {
        StyledLabel::applyStyle(titleLabel.get(), TextStyles::find(styleName));
        fitContent();
    }
}

void UIControlButton::setTitleForState(const std::string& title, ControlState state)
{
    // Stored before the label is made, so the text is kept even if creating the label fails.
    titles[state] = title;
    if (!titleLabel) {
        titleLabel = StyledLabel::create(title, titleStyle);
        if (!titleLabel) {
            return;
        }
        addChild(titleLabel.get(), 1);
    }
    fitContent();
}

std::string UIControlButton::getTitleForState(ControlState state) const
{
    const std::string* title = forState(titles, state);
    return title ? *title : std::string();
}

void UIControlButton::setTitleColorForState(const engine::Color3B& color, ControlState state)
{
    titleColors[state] = color;
    needsLayout();
}

void UIControlButton::setTitleOffsetForState(const Vec2& offset, ControlState state)
{
    titleOffsets[state] = offset;
    needsLayout();
}

// --- Size and layout

void UIControlButton::setPreferredSize(const Size& size)
{
    preferredSize = size;
    // A later setContentSize may give the hit area another size; the backgrounds keep the
    // preferred one.
    setContentSize(size);
}

void UIControlButton::setMargins(float horizontal, float vertical)
{
    marginX = horizontal;
    marginY = vertical;
    fitContent();
}

void UIControlButton::setZoomOnTouchDown(bool value)
{
    if (!value && zoomed) {
        unzoom();
    }
    zoomOnTouchDown = value;
}

void UIControlButton::setContentSize(const Size& size)
{
    UIControl::setContentSize(size);
    needsLayout();
}

void UIControlButton::setHighlighted(bool value)
{
    UIControl::setHighlighted(value);
    // A repeated highlight must not take the grown scale as the resting one, or 1.1 would become
    // 1.21. A mirrored button at -1 goes to -1.1.
    if (value && zoomOnTouchDown && !zoomed) {
        // Grows from the scale it has, so a mirrored button stays mirrored.
        restingScaleX = getScaleX();
        restingScaleY = getScaleY();
        setScaleX(restingScaleX * kZoomScale);
        setScaleY(restingScaleY * kZoomScale);
        zoomed = true;
    } else if (!value && zoomed) {
        unzoom();
    }
}

// Puts back the scale saved when the zoom began, so a scale set by the program while the button is
// zoomed is lost.
void UIControlButton::unzoom()
{
    zoomed = false;
    setScaleX(restingScaleX);
    setScaleY(restingScaleY);
}

void UIControlButton::fitContent()
{
    // One positive dimension is enough to turn fitting off, and the content size is then left as
    // it is.
    if (preferredSize.width > 0 || preferredSize.height > 0) {
        needsLayout();
        return;
    }
    Size fit;
    if (const RefPtr<Node>* normal = forState(backgrounds, ControlState::Normal)) {
        // A picture brings its own size; a colour takes whatever the button is.
        if (const auto* picture = dynamic_cast<const Scale9Sprite*>(normal->get())) {
            fit = picture->getOriginalSize();
        }
    }
    if (titleLabel) {
        const std::string* title = forState(titles, getState());
        // The label has to carry the current state's text before it can be measured.
        titleLabel->setString(title ? *title : std::string());
        const Size text = titleLabel->getContentSize();
        // With the default margins of 12 and 4, a 60 by 40 picture and an 80 by 20 title give a
        // width of 80 + 24 = 104 and a height of 40, since 20 + 8 is less.
        fit.width = std::max(fit.width, text.width + 2 * marginX);
        fit.height = std::max(fit.height, text.height + 2 * marginY);
    }
    setContentSize(fit);
}

// Places all parts from the current state and never refits the size, so a longer title in another
// state does not widen the button. Calls that come back here while it runs return at once through
// `layingOut`.
void UIControlButton::needsLayout()
{
    if (layingOut) {
        return;
    }
    layingOut = true;
    const Size size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    const Size backgroundSize = preferredSize.width > 0 || preferredSize.height > 0 ? preferredSize : size;
    Node* shownBackground = getCurrentBackground();
    // Hidden backgrounds are sized and centred as well, so a state change only has to switch
    // visibility.
    for (auto& entry : backgrounds) {
        Node* background = entry.second.get();
        background->setVisible(background == shownBackground);
        background->setAnchorPoint(Vec2(0.5f, 0.5f));
        background->setContentSize(backgroundSize);
        background->setPosition(centre);
    }
    const RefPtr<Node>* shownIcon = forState(icons, getState());
    for (auto& entry : icons) {
        entry.second->setVisible(shownIcon && entry.second == *shownIcon);
        entry.second->setPosition(centre);
    }
    if (titleLabel) {
        const std::string* title = forState(titles, getState());
        const std::string text = title ? *title : std::string();
        if (titleLabel->getString() != text) {
            titleLabel->setString(text);
        }
        const engine::Color3B* color = forState(titleColors, getState());
        // Without a colour for the state or for Normal, the style's own is used. A colour set
        // directly on the label lasts only until the next layout.
        titleLabel->setColor(color ? *color : TextStyles::find(titleStyle).color);
        const Vec2* offset = forState(titleOffsets, getState());
        titleLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        titleLabel->setPosition(centre + (offset ? *offset : Vec2()));
    }
    layingOut = false;
}
