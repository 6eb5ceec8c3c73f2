// screens/DrawingControlInventoryColors.h
#pragma once

#include "model/CSMInventoryItemVO.h"
#include "screens/ColorSwatch.h"
#include "ui/ScrollBar.h"

#include "platform/engine/ClippingRectNode.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/RefPtr.h"

#include <string>
#include <vector>

// The pulled-down palette's grid of the player's other inks: ten to a row (the last row padded
// with empty swatches), clipped to its height and scrolled vertically by the palette's gesture.
// Released, it coasts and springs back within its ends in fixed steps of 0.01 s; a frame of no
// time moves nothing. Its origin is its lower left corner.
class DrawingControlInventoryColors : public engine::Node {
public:
    static constexpr int kColumns = 10;

    static DrawingControlInventoryColors* create(float width);
    using engine::Node::init;
    bool init(float width);

    void setInventoryData(const std::vector<CSMInventoryItemVO>& inks, const std::string& swatchAsset);
    const std::vector<CSMInventoryItemVO>& getInventoryColors() const { return inks; }
    ColorSwatch* getColorSwatchAtIndex(size_t index) const;
    // The ink swatch under a touch, or null (also where the grid is clipped away).
    ColorSwatch* swatchAt(const engine::Touch* touch) const;
    bool containsTouch(const engine::Touch* touch) const;

    // How far the content is scrolled up from its top row: 0 to getMaxScroll() at rest.
    void setGridYPosition(float y);
    float getGridYPosition() const { return scroll; }
    void resetGridPosition();
    bool isScrollable() const { return getMaxScroll() > 0; }
    float getMaxScroll() const;
    float getContentHeight() const { return contentHeight; }
    void setHeight(float height);
    float getHeight() const { return height; }
    void setVelocityY(float velocity);
    float getVelocityY() const { return velocity; }
    // The finger let go: the grid coasts from here.
    void touchEnd();
    void setDragging(bool value) { dragging = value; }
    void update(float dt) override;

private:
    DrawingControlInventoryColors() = default;
    void layoutSwatches();
    void placeContent();

    std::vector<CSMInventoryItemVO> inks;
    std::vector<engine::RefPtr<ColorSwatch>> swatches;
    engine::RefPtr<engine::ClippingRectNode> clip;
    engine::RefPtr<engine::Node> content;
    engine::RefPtr<engine::LayerColor> divider;
    engine::RefPtr<ScrollBar> scrollBar;
    float width = 0;
    float height = 0;
    float contentHeight = 0;
    float scroll = 0;
    float velocity = 0;
    float pendingTime = 0;
    bool dragging = false;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
