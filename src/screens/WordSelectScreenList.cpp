/*
 * Builds the column a word page stands on and hangs covers over its rows. A derived page calls
 * `buildColumn` once after `init`, and `placeOverRows` only after that, because it reads the first
 * row and the column. The column owns rows, spacer and button, the page owns the column, and the
 * members only point at them.
 */
#include "screens/WordSelectScreenList.h"

#include "model/ViewMetrics.h"
#include "screens/WordSelectAction.h"
#include "screens/WordSelectRow.h"
#include "ui/UIList.h"

bool WordSelectScreenList::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    setCascadeOpacityEnabled(true);
    return true;
}

bool WordSelectScreenList::buildColumn(engine::Ref* rowTarget, void (engine::Ref::*rowHandler)(engine::Ref*, unsigned),
                                       engine::Ref* actionTarget,
                                       void (engine::Ref::*actionHandler)(engine::Ref*, unsigned))
{
    column = UIList::create(UIList::Orientation::Vertical, 0);
    if (!column) {
        return false;
    }
    const char* styles[kRowCount] = {WordSelectRow::kTopRowStyle, WordSelectRow::kRowStyle,
                                     WordSelectRow::kBottomRowStyle};
    for (int i = 0; i < kRowCount; ++i) {
        rows[i] = WordSelectRow::block(styles[i], rowTarget, rowHandler);
        if (!rows[i]) {
            return false;
        }
        // The tag is the row's index, so the one shared handler can tell which word was picked.
        rows[i]->setTag(i);
        column->addChild(rows[i], 0, i);
    }
    engine::Node* spacer = engine::Node::create();
    spacer->setContentSize(engine::Size(100, 20 * ViewMetrics::scaleFactor));
    column->addChild(spacer, 0, -1);
    actionBlock = WordSelectAction::block(actionTarget, actionHandler);
    if (!actionBlock) {
        return false;
    }
    column->addChild(actionBlock, 0, -1);
    // The layout must run before the column's size is copied to the page below.
    column->updateLayout();
    column->setAnchorPoint(engine::Vec2(0, 0));
    column->setPosition(0, 0);
    addChild(column);
    setContentSize(column->getContentSize());
    return true;
}

void WordSelectScreenList::placeOverRows(engine::Node* node, int z)
{
    // The row's box is in the column's coordinates, so the column's position is added to reach the
    // page's.
    const engine::Rect top = rows[0]->boundingBox();
    node->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    node->setPosition(column->getPosition().x + top.getMidX(), column->getPosition().y + top.getMaxY());
    addChild(node, z);
}

void WordSelectScreenList::cancelTouches()
{
    UIControl::cancelTrackingInSubtree(this);
}
