/*
 * Places an optional icon and a text side by side and sizes the node to fit both. `setString` and
 * `setIcon` each end in `layout`, which measures the two children afresh. The label has to exist
 * before the first layout.
 */
#include "ui/IconLabel.h"

#include "ui/StyledLabel.h"

#include "platform/engine/LabelTTF.h"

#include <algorithm>

IconLabel* IconLabel::create(engine::Node* icon, const std::string& text, const std::string& styleName, float gap)
{
    return engine::createAutoreleased<IconLabel>(icon, text, styleName, gap);
}

bool IconLabel::init(engine::Node* iconNode, const std::string& text, const std::string& styleName, float gapPoints)
{
    if (!Node::init()) {
        return false;
    }
    label = StyledLabel::create(text, styleName);
    if (!label) {
        return false;
    }
    gap = gapPoints;
    setCascadeOpacityEnabled(true);
    addChild(label.get());
    // Even a null icon is passed on, since this call also does the first layout.
    setIcon(iconNode);
    return true;
}

void IconLabel::setString(const std::string& text)
{
    label->setString(text);
    layout();
}

const std::string& IconLabel::getString() const
{
    return label->getString();
}

void IconLabel::setIcon(engine::Node* node)
{
    if (icon) {
        icon->removeFromParentAndCleanup(true);
    }
    icon = node;
    if (icon) {
        addChild(icon.get());
    }
    layout();
}

void IconLabel::layout()
{
    const engine::Size labelSize = label->getContentSize();
    engine::Size iconSize;
    if (icon) {
        // The bounding box includes the icon's scale, which its content size would not.
        const engine::Rect box = icon->boundingBox();
        iconSize = box.size;
    }
    const float iconWidth = icon ? iconSize.width + gap : 0;
    const float height = std::max(labelSize.height, iconSize.height);
    setContentSize(engine::Size(iconWidth + labelSize.width, height));
    if (icon) {
        const engine::Vec2 anchor = icon->getAnchorPoint();
        // Any anchor works: a 20 by 10 icon anchored at (0, 0) beside a 16 high label gets y = 8 +
        // 10 * -0.5 = 3, so it spans 3 to 13 around the middle, 8.
        icon->setPosition(iconSize.width * anchor.x, height / 2 + iconSize.height * (anchor.y - 0.5f));
    }
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(iconWidth, height / 2);
}
