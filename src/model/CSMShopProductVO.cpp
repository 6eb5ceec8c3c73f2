/*
 * Builds a product from one catalogue object: the shared members, then the flat numbers, then the
 * nested objects for price, reward and modes.
 */
#include "model/CSMShopProductVO.h"

#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"

CSMShopProductVO::CSMShopProductVO(const CSMJsonObject& object)
{
    readItem(object, "key");
    typeId = shopInt(object, "typeId", 0);
    categoryId = shopInt(object, "categoryId", 0);
    instanceType = shopInt(object, "instanceType", 0);
    quantityLimit = shopInt(object, "quantityLimit", 0);
    hidden = shopInt(object, "hidden", 0);
    order = shopInt(object, "order", 0);
    // The price object is optional. When getObject gives null, both amounts keep the 0 of their
    // initialisers; the reward below works the same way.
    if (const std::shared_ptr<CSMJsonObject> price = object.getObject("acquirePrice")) {
        acquirePriceSoft = shopInt(*price, "soft", 0);
        acquirePriceHard = shopInt(*price, "hard", 0);
    }
    if (const std::shared_ptr<CSMJsonObject> reward = object.getObject("acquireReward")) {
        acquireRewardSoft = shopInt(*reward, "soft", 0);
        acquireRewardHard = shopInt(*reward, "hard", 0);
    }
    if (const std::shared_ptr<CSMJsonObject> meta = object.getObject("meta")) {
        // Needs both "meta" and its array; if either is absent, modes stays empty.
        if (const std::shared_ptr<CSMJsonArray> list = meta->getArray("modes")) {
            for (size_t i = 0; i < list->size(); ++i) {
                modes.push_back(list->getString(i));
            }
        }
    }
}
