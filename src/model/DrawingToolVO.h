// model/DrawingToolVO.h
#pragma once

#include "model/CSMInventoryItemVO.h"
#include "model/CSMShopProductVO.h"

#include <string>
#include <vector>

// A tool as the catalogue offers it and as the player owns it (the item is not set when the
// player does not own it). The lookups answer null for a key no tool of the set has.
class DrawingToolVO {
public:
    virtual ~DrawingToolVO();

    // One entry per product, in order, with the first owned item of the same key.
    static std::vector<DrawingToolVO> createSet(const std::vector<CSMShopProductVO>& products,
        const std::vector<CSMInventoryItemVO>& items);
    static const DrawingToolVO* getToolByKey(const std::string& key, const std::vector<DrawingToolVO>& set);
    static const DrawingToolVO* getToolByInventoryVO(const CSMInventoryItemVO& item, const std::vector<DrawingToolVO>& set);

    std::string key = CSMAbstractShopItemVO::kEmpty;
    CSMShopProductVO product;
    CSMInventoryItemVO item;
};
