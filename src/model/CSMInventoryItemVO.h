// model/CSMInventoryItemVO.h
#pragma once

#include "model/CSMAbstractShopItemVO.h"

#include <cstdint>
#include <string>

// Something the player owns (a tool or an ink), read from one object of an inventory answer
// ("productKey" names the product it is). A default-made item is not set: the player owns nothing.
class CSMInventoryItemVO : public CSMAbstractShopItemVO {
public:
    CSMInventoryItemVO() = default;
    explicit CSMInventoryItemVO(const CSMJsonObject& object);

    std::string guid = kEmpty;
    std::string type = kEmpty;
    int32_t paidQuantity = 0;
};
