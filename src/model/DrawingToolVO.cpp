/*
 * Joins catalogue products with owned items by product key, then finds tools in the resulting set
 * by a linear search over the copied key.
 */
#include "model/DrawingToolVO.h"

DrawingToolVO::~DrawingToolVO() = default;

std::vector<DrawingToolVO> DrawingToolVO::createSet(const std::vector<CSMShopProductVO>& products,
    const std::vector<CSMInventoryItemVO>& items)
{
    std::vector<DrawingToolVO> set;
    for (const CSMShopProductVO& product : products) {
        DrawingToolVO tool;
        tool.key = product.productKey;
        tool.product = product;
        for (const CSMInventoryItemVO& item : items) {
            if (item.productKey == product.productKey) {
                tool.item = item;
                break;
            }
        }
        // Added whether or not an item matched; an owned item whose key no product has gets no
        // entry.
        set.push_back(tool);
    }
    return set;
}

const DrawingToolVO* DrawingToolVO::getToolByKey(const std::string& key, const std::vector<DrawingToolVO>& set)
{
    for (const DrawingToolVO& tool : set) {
        if (tool.key == key) {
            // Points into the caller's vector, so it is valid only while that vector lives and its
            // elements stay in place. With duplicate keys the first tool wins.
            return &tool;
        }
    }
    return nullptr;
}

const DrawingToolVO* DrawingToolVO::getToolByInventoryVO(const CSMInventoryItemVO& item, const std::vector<DrawingToolVO>& set)
{
    return getToolByKey(item.productKey, set);
}
