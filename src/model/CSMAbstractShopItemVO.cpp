/*
 * Fills the common part of a shop item from a JSON object. Texts and numbers go through shopString
 * and shopInt, which put a fallback in place of a member without a valid value, so a partial
 * object still sets each field read here. isSet and hasColor then tell real values from fallbacks.
 */
#include "model/CSMAbstractShopItemVO.h"

#include "framework/CSMJsonObject.h"
#include "model/NumberConversion.h"

namespace {

bool namesSomething(const std::string& text)
{
    // An empty text and the kEmpty marker both count as no value.
    return !text.empty() && text != CSMAbstractShopItemVO::kEmpty;
}

} // namespace

std::string shopString(const CSMJsonObject& object, const char* member, const char* fallback)
{
    return object.getIsValidKey(member) ? object.getString(member) : std::string(fallback);
}

int32_t shopInt(const CSMJsonObject& object, const char* member, int32_t fallback)
{
    return object.getIsValidKey(member) ? saturatingInt32(object.getNumber(member)) : fallback;
}

CSMAbstractShopItemVO::~CSMAbstractShopItemVO() = default;

bool CSMAbstractShopItemVO::isSet() const
{
    return namesSomething(productKey);
}

bool CSMAbstractShopItemVO::hasColor() const
{
    return namesSomething(color);
}

void CSMAbstractShopItemVO::readItem(const CSMJsonObject& object, const char* keyMember)
{
    name = shopString(object, "name", kEmpty);
    // The caller names the member that holds the product key; the other member names are fixed.
    productKey = shopString(object, keyMember, kEmpty);
    quantity = shopInt(object, "quantity", 0);
    color = shopString(object, "color", kEmpty);
    // The fallback is -1 because 0 is itself a colour value.
    hexColor = shopInt(object, "hexColor", -1);
    inkType = shopString(object, "inkType", kEmpty);
    toolId = shopInt(object, "toolId", 0);
    visualId = shopString(object, "visualId", kEmpty);
    assetKey = shopString(object, "assetKey", kEmpty);
    assetSmall = shopString(object, "assetSmall", kEmpty);
    assetLarge = shopString(object, "assetLarge", kEmpty);
    assetDefaultSmall = shopString(object, "assetDefaultSmall", kEmpty);
    assetSmallOverlay = shopString(object, "assetSmallOverlay", kEmpty);
    assetLargeOverlay = shopString(object, "assetLargeOverlay", kEmpty);
}
