/*
 * Passes each inventory question on to the host and turns the answer into items, with one
 * itemCache behind all the lists.
 */
#include "model/CSMInventoryModel.h"

#include "bridge/CSMBridgeGameToApp.h"

std::unique_ptr<CSMInventoryModel> CSMInventoryModel::create()
{
    return std::make_unique<CSMInventoryModel>();
}

std::vector<CSMInventoryItemVO> CSMInventoryModel::getCurrentUserInventoryItems(int type, int category)
{
    return readShopItems(CSMBridgeGameToApp::getBridge()->getCurrentUserInventoryItems(type, category), "productKey",
        itemCache);
}

std::vector<CSMInventoryItemVO> CSMInventoryModel::getItemsForCategory(int category, int type)
{
    // Caught here because -1 would otherwise reach the host as an ordinary category, the way
    // getTools sends it.
    if (category == -1) {
        return {};
    }
    return getCurrentUserInventoryItems(type, category);
}

std::vector<CSMInventoryItemVO> CSMInventoryModel::getTools()
{
    return getCurrentUserInventoryItems(5, -1);
}
