// model/CSMAbstractShopItemVO.h
#pragma once

#include <cstdint>
#include <string>

class CSMJsonObject;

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
