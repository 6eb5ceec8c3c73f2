// screens/DrawingControlTools.h
#pragma once

#include "framework/Signal.h"
#include "model/CSMInventoryItemVO.h"
#include "model/CSMShopProductVO.h"
#include "screens/DrawingControlBrushSizeSlider.h"
#include "screens/DrawingControlToolsScroller.h"
#include "ui/GestureToggleButton.h"
#include "ui/UIControlButton.h"
#include "ui/UIList.h"

#include "platform/engine/Layer.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Sprite.h"

#include <cstdint>
#include <map>
#include <string>

class GameboardNotification;
class IBlocker;

// The tools bar along the bottom of the drawing screen: the tool button (opens the tool
// scroller), the brush-size slider, and undo, trash and done. Pressing undo turns the bar into
// its undo view for 2 seconds (undo, redo, close); pen down, a tool choice, a slider touch or a
// tap on the blocker bring the draw view back at once.
// Promises: an ink that keeps the current tool (tool id 0) never leaves the bar without a tool,
// and a tool the tool catalogue does not know sizes the slider as the pencil does (six sizes);
// a category without a shop product leaves the icon as it is.
class DrawingControlTools : public engine::Layer {
public:
    enum ViewState { kDrawView = 0, kUndoView = 1 };
    // How long the undo view stays without a further press.
    static constexpr float kUndoViewSeconds = 2;

    static DrawingControlTools* create(IBlocker* blocker);
    ~DrawingControlTools() override;

    void registerWithTouchDispatcher() override;
    using engine::Layer::init;
    virtual bool init(IBlocker* blocker);
    virtual void openPanel();
    virtual void closePanel();
    virtual void rebuildCurrentTools();
    virtual void setToolCategory(int category);
    // Moves the slider to position `index`.
    virtual void setToolSize(int index);
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return enabled; }
    virtual engine::Size getContentSizeCollapsed() const { return collapsedSize; }
    virtual engine::Size getContentSizeExpanded() const { return expandedSize; }

    void undo();
    void redo();
    void updateButtons();
    void setViewState(int state);
    void showDrawView();
    void resetViewState();
    void onPenDown();
    bool isPanelOpen() const { return panelOpen; }
    const std::vector<CSMInventoryItemVO>& getInventoryTools() const { return scroller->getInventoryTools(); }
    void selectToolWithInventoryVO(const CSMInventoryItemVO& item);
    void updateIcon(int category);

    // Notification handlers.
    void onToolSelect(GameboardNotification* notification);
    void onToolColorSelect(GameboardNotification* notification);
    void onTrashStarted();
    void onTrashEnded();
    void onDrawingHistoryChanged();
    void onPenUp() {}

    // While the tool scroller is out, a touch that begins outside the collapsed bar closes it
    // (and is swallowed when it lies on the bar).
    bool touchBegan(engine::Touch* touch) override;

    int getViewState() const { return viewState; }
    int32_t getToolId() const { return toolId; }
    int32_t getCategory() const { return category; }
    GestureToggleButton* getToolButton() const { return toolButton.get(); }
    DrawingControlBrushSizeSlider* getSizeSlider() const { return sizeSlider.get(); }
    UIControlButton* getUndoButton() const { return undoButton.get(); }
    UIControlButton* getTrashButton() const { return trashButton.get(); }
    UIControlButton* getDoneButton() const { return doneButton.get(); }
    DrawingControlToolsScroller* getScroller() const { return scroller.get(); }
    engine::Node* getContainer() const { return container.get(); }

    Signal1<void, bool> trashPressed;
    Signal1<void, bool> donePressed;
    // The brush-size index of the current tool.
    Signal1<void, int> sizeChosen;
    Signal0<void> panelOpened;
    Signal0<void> panelClosed;

private:
    DrawingControlTools() = default;

    void onToolSelectClick(engine::Ref* sender, unsigned event);
    void onUndoUpInside(engine::Ref* sender, unsigned event);
    void onTrash(engine::Ref* sender, unsigned event);
    void onDone(engine::Ref* sender, unsigned event);
    void onSliderAction(engine::Ref* sender, unsigned event);
    void armReturnToDrawView();
    void sizeSliderForTool();
    void refreshSliderEnabled();
    // The shop product of `category` among the shop's tools; not set when there is none.
    CSMShopProductVO productOf(int category) const;
    engine::Sprite* icon(const std::string& frame) const;
    void setButtonIcons(UIControlButton* button, const std::string& name);

    engine::RefPtr<engine::LayerColor> background;
    engine::RefPtr<engine::Sprite> barImage;
    engine::RefPtr<engine::Node> container;
    engine::RefPtr<UIList> leftGroup;
    engine::RefPtr<UIList> rightGroup;
    engine::RefPtr<DrawingControlToolsScroller> scroller;
    IBlocker* blocker = nullptr;
    std::vector<CSMShopProductVO> shopTools;
    int32_t toolId = 1;
    int32_t sizeValue = 0;
    std::string visualId;
    int32_t category = 0;
    std::map<int32_t, float> sliderValues;
    std::string lastPreview;
    bool enabled = true;
    int viewState = kDrawView;
    bool panelOpen = false;
    engine::RefPtr<GestureToggleButton> toolButton;
    engine::RefPtr<DrawingControlBrushSizeSlider> sizeSlider;
    engine::RefPtr<UIControlButton> undoButton;
    engine::RefPtr<UIControlButton> trashButton;
    engine::RefPtr<UIControlButton> doneButton;
    engine::RefPtr<engine::Scale9Sprite> doneBackground;
    engine::RefPtr<engine::Scale9Sprite> doneHighlighted;
    engine::RefPtr<engine::Scale9Sprite> doneInactive;
    engine::Size collapsedSize;
    engine::Size expandedSize;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
