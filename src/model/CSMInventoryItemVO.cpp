/*
 * Reads the members shared by shop items through readItem first, then the ones only an owned item
 * has.
 */
#include "model/CSMInventoryItemVO.h"

#include "framework/CSMJsonObject.h"

CSMInventoryItemVO::CSMInventoryItemVO(const CSMJsonObject& object)
{
    readItem(object, "productKey");
    guid = shopString(object, "guid", kEmpty);
    type = shopString(object, "type", kEmpty);
    paidQuantity = shopInt(object, "paidQuantity", 0);
}
