// screens/DrawingControlColors.h
#pragma once

#include "framework/Signal.h"
#include "gameboard/IDrawingColorsView.h"
#include "model/CSMInventoryItemVO.h"
#include "screens/ColorSwatch.h"
#include "screens/DrawingControlInventoryColors.h"
#include "screens/DrawingControlPromoColor.h"
#include "screens/DrawingControlShopButton.h"

#include "platform/engine/ClippingRectNode.h"
#include "platform/engine/Layer.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

#include <functional>
#include <string>
#include <vector>

class DrawingColorsController;
class IBlocker;
class UIList;

// The pull-down colour palette at the top of the drawing screen. Collapsed it is one row of the
// player's custom palette (ten swatches, the current ink marked by a caret); pulled down, it
// shows above that row the other inks in a scrolling grid, the promoted ink pack and the shop
// button. Choosing an ink posts "GameboardNotification_ColorSelect". What it shows comes from the
// colours controller it owns.
// The panel springs to its open or closed rest in fixed steps of 0.01 s; nothing moves in a
// frame of no time or before its bounds are laid out. While it is pulled down the blocker dims
// the canvas in proportion.
class DrawingControlColors : public engine::Layer, public IDrawingColorsView {
public:
    enum MenuState { kOpening = 0, kClosing = 1, kClosed = 2, kOpen = 3 };
    static constexpr int kSwatches = 11;

    static DrawingControlColors* create(IBlocker* blocker);
    ~DrawingControlColors() override;
    using engine::Layer::init;
    bool init(IBlocker* blocker);
    static int getNumberOfColumns() { return 10; }

    // What the colours controller fills.
    void resetHeaderShaderPosition() override;
    void setPromoData(const CSMShopProductVO& product, const std::vector<CSMShopProductVO>& inks) override;
    void setInventoryPalette(const std::vector<CSMInventoryItemVO>& inks, const std::string& swatchAsset) override;
    void setShopButtonData(const CSMShopProductVO& tool) override;
    void setCustomPalette(const std::vector<CSMInventoryItemVO>& inks, const std::string& swatchAsset, bool selectFirst,
        bool animate, bool categoryChanged) override;
    void closeMenu() override;

    void openMenu();
    void setToolCategory(int category);
    DrawingColorsController* getController() const { return controller.get(); }
    void clearCache();
    void refreshView();
    bool isPanelOpen() const { return menuState == kOpening || menuState == kOpen; }
    void setIsInteractive(bool value) { interactive = value; }
    bool isInteractive() const { return interactive; }
    engine::Size getContentSizeCollapsed() const { return contentSizeCollapsed; }
    engine::Size getContentSizeExpanded() const { return contentSizeExpanded; }
    float getHeaderHeight() const { return rowHeight; }
    unsigned getSelectedColor() const { return unsigned(currentBrush.hexColor); }
    std::string getSelectedVisualId() const;
    // Makes `item` the current ink: posts ColorSelect and remembers it for the tool.
    void setCurrentBrushData(const CSMInventoryItemVO& item);

    int getMenuState() const { return menuState; }
    float getHeaderY() const { return header->getPosition().y; }
    float getMinY() const { return minY; }
    float getMaxY() const { return maxY; }
    const CSMInventoryItemVO& getCurrentBrush() const { return currentBrush; }
    ColorSwatch* getSwatch(int index) const { return swatches[size_t(index)].get(); }
    engine::Sprite* getCaret() const { return caret.get(); }
    DrawingControlInventoryColors* getInventoryGrid() const { return inventoryGrid.get(); }
    DrawingControlPromoColor* getPromo() const { return promo.get(); }
    DrawingControlShopButton* getShopButton() const { return shopButton.get(); }
    engine::Node* getHeader() const { return header.get(); }

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    Signal0<void> signalOpened;
    Signal0<void> signalClosed;
    // The player began to pull the panel.
    Signal0<void> signalDragStarted;
    // A pull reached the closed position.
    Signal0<void> signalFullyCollapsed;

private:
    DrawingControlColors() = default;

    void transitionComplete();
    void layoutRow();
    void refreshCaret(bool bounce);
    void updateDisplayList();
    void setMenuElementsVisible(bool visible);
    void moveHeaderTo(float y);
    bool shouldOpen(const engine::Vec2& point) const;
    void clearHighlights();
    // The header swatch (1 to 10) under a point of this layer, or -1.
    int swatchIndexAt(const engine::Touch* touch) const;
    bool inside(const engine::Node* node, const engine::Touch* touch) const;
    void stepSpring(float dt);
    float swatchSpacing() const;

    IBlocker* blocker = nullptr;
    engine::RefPtr<DrawingColorsController> controller;
    engine::RefPtr<engine::ClippingRectNode> clip;
    engine::RefPtr<engine::Node> header;
    engine::RefPtr<engine::LayerColor> rowBackground;
    engine::RefPtr<engine::LayerColor> panelBackground;
    engine::RefPtr<UIList> customRow;
    std::vector<engine::RefPtr<ColorSwatch>> swatches;
    engine::RefPtr<engine::Sprite> caret;
    engine::RefPtr<DrawingControlInventoryColors> inventoryGrid;
    engine::RefPtr<DrawingControlPromoColor> promo;
    engine::RefPtr<DrawingControlShopButton> shopButton;
    std::vector<CSMInventoryItemVO> customInks;
    std::string swatchAsset;
    CSMInventoryItemVO currentBrush;
    int menuState = kClosed;
    bool dragging = false;
    bool scrollingGrid = false;
    bool draggingGrid = false;
    bool fingerDown = false;
    bool classified = false;
    float velocity = 0;
    float target = 0;
    float pendingTime = 0;
    float fingerMovement = 0;
    float fingerVelocity = 0;
    engine::Vec2 startPoint;
    engine::Vec2 lastPoint;
    float startHeaderY = 0;
    float startGridScroll = 0;
    std::function<void()> closeCallback;
    bool interactive = true;
    float minY = 0;
    float maxY = 0;
    float topEdge = 0;
    float rowHeight = 0;
    float unit = 1;
    engine::Size contentSizeCollapsed;
    engine::Size contentSizeExpanded;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
