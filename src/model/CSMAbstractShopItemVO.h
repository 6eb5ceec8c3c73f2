// model/CSMAbstractShopItemVO.h
#pragma once

#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// What a catalogue product and an owned item have in common: a key, a name, an ink colour, the
// tool an ink switches to and the images the palette and the tool scroller show. A string that
// the host left out holds "empty"; an item whose key is "empty" (or "") stands for nothing.
// Host numbers are truncated into 32 bits with saturation, so no answer is undefined behaviour.
class CSMAbstractShopItemVO {
public:
    static constexpr const char* kEmpty = "empty";

    virtual ~CSMAbstractShopItemVO();
    // True when productKey names something.
    virtual bool isSet() const;
    // True when color names a colour.
    virtual bool hasColor() const;

    std::string name = kEmpty;
    std::string productKey = kEmpty;
    int32_t quantity = 0;
    // The ink as text ("#FFFFFF") and as 0xRRGGBB in the low 24 bits; -1 when not given.
    std::string color = kEmpty;
    int32_t hexColor = -1;
    std::string inkType = kEmpty;
    // Hue in degrees, saturation and value, filled by the palette's hue sort.
    double hsv[3] = {0.0, 0.0, 0.0};
    // The tool choosing this ink switches to; 0 keeps the current tool.
    int32_t toolId = 0;
    std::string visualId = kEmpty;
    std::string assetKey = kEmpty;
    std::string assetSmall = kEmpty;
    std::string assetLarge = kEmpty;
    std::string assetDefaultSmall = kEmpty;
    std::string assetSmallOverlay = kEmpty;
    std::string assetLargeOverlay = kEmpty;

protected:
    // Reads the shared members; `keyMember` names the member holding the product key.
    void readItem(const CSMJsonObject& object, const char* keyMember);
};

// Helpers for the readers of host JSON: a member that is missing keeps `fallback`; a member of
// another kind reads as the facade's default ("" or 0).
std::string shopString(const CSMJsonObject& object, const char* member, const char* fallback);
int32_t shopInt(const CSMJsonObject& object, const char* member, int32_t fallback);

// The items of a host answer that is a JSON array of objects, in order, duplicates kept; anything
// else reads as none. An item is read from JSON the first time its key (the member `keyMember`)
// is seen and copied from `cache` afterwards.
template <class Item>
std::vector<Item> readShopItems(const std::string& text, const char* keyMember, std::map<std::string, Item>& cache)
{
    std::vector<Item> items;
    const std::shared_ptr<CSMJsonArray> list = CSMJson::parseJsonStringWithRootArray(text);
    for (size_t i = 0; i < list->size(); ++i) {
        const std::shared_ptr<CSMJsonObject> object = list->getObject(i);
        if (!object) {
            continue;
        }
        const std::string key = shopString(*object, keyMember, CSMAbstractShopItemVO::kEmpty);
        auto known = cache.find(key);
        if (known == cache.end()) {
            known = cache.emplace(key, Item(*object)).first;
        }
        items.push_back(known->second);
    }
    return items;
}
