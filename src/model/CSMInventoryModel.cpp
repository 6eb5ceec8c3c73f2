#include "model/CSMInventoryModel.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"

std::unique_ptr<CSMInventoryModel> CSMInventoryModel::create()
{
    return std::make_unique<CSMInventoryModel>();
}

std::vector<CSMInventoryItemVO> CSMInventoryModel::getCurrentUserInventoryItems(int type, int category)
{
    std::vector<CSMInventoryItemVO> items;
    const std::string text = CSMBridgeGameToApp::getBridge()->getCurrentUserInventoryItems(type, category);
    const std::shared_ptr<CSMJsonArray> list = CSMJson::parseJsonStringWithRootArray(text);
    for (size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<CSMJsonObject> object = list->getObject(i);
        if (!object) {
            continue;
        }
        const std::string key = shopString(*object, "productKey", CSMAbstractShopItemVO::kEmpty);
        auto known = itemCache.find(key);
        if (known == itemCache.end()) {
            known = itemCache.emplace(key, CSMInventoryItemVO(*object)).first;
        }
        items.push_back(known->second);
    }
    return items;
}

std::vector<CSMInventoryItemVO> CSMInventoryModel::getItemsForCategory(int category, int type)
{
    if (category == -1) {
        return {};
    }
    return getCurrentUserInventoryItems(type, category);
}

std::vector<CSMInventoryItemVO> CSMInventoryModel::getTools()
{
    return getCurrentUserInventoryItems(5, -1);
}
