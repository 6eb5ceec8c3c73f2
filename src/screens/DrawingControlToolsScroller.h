// screens/DrawingControlToolsScroller.h
#pragma once

#include "model/CSMInventoryItemVO.h"
#include "model/CSMShopProductVO.h"
#include "model/DrawingToolVO.h"
#include "ui/ScrollableLayer.h"
#include "ui/UIControlButton.h"

#include "platform/engine/RefPtr.h"

#include <map>
#include <string>
#include <vector>

// The row of tools that slides out of the tools bar: one button per tool of the current drawing
// mode (the catalogue's "modes"), except the tool in use, with a divider between buttons. A tool
// the player owns is chosen with a tap (the "ToolSelect" notification, its name in the status
// box); a tool the player does not own asks for the shop ("ShowShop"). It scrolls sideways when
// its buttons are wider than the window.
class DrawingControlToolsScroller : public ScrollableLayer {
public:
    static DrawingControlToolsScroller* create();
    bool init() override;
    ~DrawingControlToolsScroller() override;

    // Rebuilds the buttons for `keys` (replacing the shown keys, or adding to them).
    void rebuildToolList(const std::vector<std::string>& keys, bool append);
    void rebuildCurrentToolList();
    // A tap on a tool's button.
    void toolSelected(engine::Node* button);
    // Acts as a tap on the tool of `item`; nothing for a tool the set does not know.
    void selectToolWithInventoryVO(const CSMInventoryItemVO& item);
    std::string getNodeToolKey(engine::Node* button) const;

    void onToolColorSelect(void* payload);
    void onDrawingModeChange(void* payload);

    const std::vector<CSMInventoryItemVO>& getInventoryTools() const { return inventoryTools; }
    const std::vector<std::string>& getShownKeys() const { return shownKeys; }
    UIControlButton* getButton(const std::string& key) const;
    int32_t getSelectedCategory() const { return selectedCategory; }

private:
    DrawingControlToolsScroller() = default;
    void onButton(engine::Ref* sender, unsigned event);
    // Chooses the tool by value: handling its notification may rebuild the tool set.
    void choose(DrawingToolVO tool);
    UIControlButton* buttonFor(const DrawingToolVO& tool);

    std::vector<DrawingToolVO> toolSet;
    std::vector<CSMShopProductVO> shopTools;
    std::vector<CSMInventoryItemVO> inventoryTools;
    std::map<std::string, std::vector<std::string>> modeToolKeys;
    std::vector<std::string> currentModeKeys;
    std::vector<std::string> shownKeys;
    std::map<std::string, engine::RefPtr<UIControlButton>> buttons;
    engine::RefPtr<engine::Node> list;
    int32_t selectedCategory = 0;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
