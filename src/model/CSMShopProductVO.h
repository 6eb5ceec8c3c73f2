// model/CSMShopProductVO.h
#pragma once

#include "model/CSMAbstractShopItemVO.h"

#include <cstdint>
#include <string>
#include <vector>

// A product of the host's catalogue (a tool, an ink, an ink pack, a priced or rewarded action),
// read from one object of a catalogue answer ("key" names it). A default-made product is not set.
class CSMShopProductVO : public CSMAbstractShopItemVO {
public:
    CSMShopProductVO() = default;
    explicit CSMShopProductVO(const CSMJsonObject& object);

    int32_t typeId = 0;
    // For a tool: the category of its inks; -1 is the eraser.
    int32_t categoryId = 0;
    int32_t instanceType = 0;
    int32_t quantityLimit = 0;
    int32_t hidden = 0;
    int32_t order = 0;
    int32_t acquirePriceSoft = 0;
    int32_t acquirePriceHard = 0;
    int32_t acquireRewardSoft = 0;
    int32_t acquireRewardHard = 0;
    // The drawing modes ("game", "freedraw_pixel", ...) a tool is offered in.
    std::vector<std::string> modes;
};
