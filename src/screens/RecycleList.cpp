/*
 * Turns the inherited word column into a single offer: the rows are disabled and covered, and the
 * action button below carries the only control. The button posts a notification and keeps no
 * state, while the product is just stored for getProduct. The inherited init and buildColumn must
 * both succeed first, because the later steps use the rows and the action block they leave behind.
 */
#include "screens/RecycleList.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/ViewMetrics.h"
#include "screens/ScreenTextStyles.h"
#include "screens/WordSelectAction.h"
#include "screens/WordSelectRow.h"
#include "ui/StyledLabel.h"

#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scale9Sprite.h"

#include <cmath>

RecycleList* RecycleList::create(const CSMShopProductVO& product)
{
    return engine::createAutoreleased<RecycleList>(product);
}

bool RecycleList::init(const CSMShopProductVO& recycling)
{
    if (!WordSelectScreenList::init()) {
        return false;
    }
    product = recycling;
    if (!buildColumn(nullptr, nullptr, this, controlHandler(&RecycleList::onShowDrawings))) {
        return false;
    }
    CSMBridgeGameToApp* host = CSMBridgeGameToApp::getBridge();
    actionBlock->setTitle(host->getLocalizedString("Game", "SEE_DRAWINGS"));
    actionBlock->setType(WordSelectAction::ACTION_PLAIN);
    for (WordSelectRow* row : rows) {
        row->setEnabled(false);
    }
    // The cover spans the rows exactly: with a row height of 44 and three rows it is 132 high. A
    // missing cover or label does not fail init; the page then goes without it.
    const float rowsHeight = ViewMetrics::tableRowHeightMedium * kRowCount;
    const float width = getRow(0)->getContentSize().width;
    if (engine::Scale9Sprite* cover = engine::Scale9Sprite::createWithSpriteFrameName(kCoverFrame)) {
        cover->setContentSize(engine::Size(width, rowsHeight));
        placeOverRows(cover, 1000);
    }
    const float textWidth = std::floor(0.58f * actionBlock->getContentSize().width);
    engine::LabelTTF* instructions = StyledLabel::create(host->getLocalizedString("Game", "RECYCLE_INSTRUCTIONS"),
                                                         ScreenTextStyles::kBody, engine::Size(textWidth, 0));
    if (instructions) {
        // One step above the cover's 1000, or the cover would hide the text. The label is then
        // lowered by a quarter of a row, 11 for a row height of 44.
        placeOverRows(instructions, 1001);
        instructions->setPosition(instructions->getPosition().x,
                                  instructions->getPosition().y - ViewMetrics::tableRowHeightMedium * 0.25f);
    }
    return true;
}

void RecycleList::onShowDrawings(engine::Ref*, unsigned)
{
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kShowRecycle);
}

void RecycleList::setEnabled(bool enabled)
{
    // Only the button follows the flag. The rows stay disabled from init on, so enabling the page
    // does not make them selectable.
    actionBlock->setEnabled(enabled);
}

std::string RecycleList::getHeaderText()
{
    return CSMBridgeGameToApp::getBridge()->getLocalizedString("Game", "RECYCLE_A_DRAWING");
}
