// screens/WordSelectScreenList.h
#pragma once

// The base of a word select page: a column of three word rows, a spacer and the page's action
// button (a UIList), with room above the column for covers and blockers that the column does
// not lay out. The page's content size is the column's, its anchor the top centre, so the
// screen hangs it from the header.

#include "platform/engine/Node.h"

#include <string>

class UIList;
class WordSelectAction;
class WordSelectRow;

class WordSelectScreenList : public engine::Node {
public:
    static constexpr int kRowCount = 3;

    bool init() override;

    // Ends every touch the page's controls are following, without a tap (the pages scroll).
    virtual void cancelTouches();
    virtual std::string getHeaderText() = 0;
    virtual WordSelectAction* getActionBlock() const { return actionBlock; }
    // The action button was pressed; true when it did something.
    virtual bool onActionPressed() { return false; }
    // The page has become the current one.
    virtual void willAppear() {}
    // Whether the page's controls take touches.
    virtual void setEnabled(bool enabled) = 0;

    WordSelectRow* getRow(int index) const { return rows[index]; }
    UIList* getColumn() const { return column; }

protected:
    // Builds the column: the rows (each calling `rowTarget`'s `rowHandler`, tagged 0 to 2), the
    // spacer and the action button calling `actionTarget`'s `actionHandler`.
    bool buildColumn(engine::Ref* rowTarget, void (engine::Ref::*rowHandler)(engine::Ref*, unsigned),
                     engine::Ref* actionTarget, void (engine::Ref::*actionHandler)(engine::Ref*, unsigned));
    // Adds `node` at `z`, its top centre at the top centre of the first row.
    void placeOverRows(engine::Node* node, int z);

    UIList* column = nullptr;
    WordSelectRow* rows[kRowCount] = {nullptr, nullptr, nullptr};
    WordSelectAction* actionBlock = nullptr;
};
