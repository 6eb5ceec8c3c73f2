// gameboard/IDrawingColorsView.h
#pragma once

#include "model/CSMInventoryItemVO.h"
#include "model/CSMShopProductVO.h"

#include <string>
#include <vector>

// What the colours controller asks of the colour palette it fills: the lists of inks for the
// current tool, the promoted ink pack, the shop button and closing the pulled-down panel.
// `swatchAsset` is the image of an empty swatch (the tool's default small asset).
class IDrawingColorsView {
public:
    virtual ~IDrawingColorsView() = default;

    virtual void resetHeaderShaderPosition() = 0;
    // `product` is not set when no pack is offered.
    virtual void setPromoData(const CSMShopProductVO& product, const std::vector<CSMShopProductVO>& inks) = 0;
    // The other owned inks of the tool, in hue order.
    virtual void setInventoryPalette(const std::vector<CSMInventoryItemVO>& inks, const std::string& swatchAsset) = 0;
    virtual void setShopButtonData(const CSMShopProductVO& tool) = 0;
    // The custom palette (at most ten inks). A non-empty list makes one ink current: the first
    // with `selectFirst`, else the one last chosen with the tool, else the first.
    virtual void setCustomPalette(const std::vector<CSMInventoryItemVO>& inks, const std::string& swatchAsset,
        bool selectFirst, bool animate, bool categoryChanged) = 0;
    virtual void closeMenu() = 0;
};
