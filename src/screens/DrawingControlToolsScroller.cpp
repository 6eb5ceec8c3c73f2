/*
 * Fills a sideways strip with the tools of the current drawing mode and turns a press into a tool
 * choice or a request for the shop. Colour and mode changes all end in rebuildToolList, which
 * joins shop and inventory into toolSet and lays the row out anew. Each button's tag is its index
 * in shownKeys, so a press is traced from tag to key to tool, and row and list must be rebuilt
 * together. Button objects are cached by key and outlive the rebuilds.
 */
#include "screens/DrawingControlToolsScroller.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/AbstractGameboardController.h"
#include "gameboard/DrawingModeID.h"
#include "gameboard/GameboardModel.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "model/CSMInventoryModel.h"
#include "model/CSMShopModel.h"
#include "model/Model.h"
#include "screens/ShopItemImage.h"
#include "ui/StatusBoxController.h"

#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Sprite.h"

#include <algorithm>

namespace {

engine::NotificationCenter& notifications()
{
    return *engine::NotificationCenter::sharedNotificationCenter();
}

const char* const kFallbackIcon = "tool_pencil-small.png";
// Out of 255, so tools the player does not own appear faint but can still be pressed.
constexpr std::uint8_t kNotOwnedOpacity = 40;

} // namespace

DrawingControlToolsScroller* DrawingControlToolsScroller::create()
{
    return engine::createAutoreleased<DrawingControlToolsScroller>();
}

DrawingControlToolsScroller::~DrawingControlToolsScroller()
{
    // The observers capture this and must not outlive it.
    notifications().removeAllObservers(this);
}

// The strip's height follows from the screen width: 320 gives 54. The mode lists must be filled
// before the first rebuild, which takes its keys from them.
bool DrawingControlToolsScroller::init()
{
    const float width = engine::Director::sharedDirector()->getWinSize().width;
    if (!ScrollableLayer::init(engine::Size(width, width * 0.16875f), true, false)) {
        return false;
    }
    setScrollBarsShown(true, false);
    list = engine::Node::create();
    getContainer()->addChild(list.get());
    if (CSMShopModel* shop = Model::sharedModel()->get<CSMShopModel>(Model::SLOT_SHOP)) {
        shopTools = shop->getTools();
    }
    // Sorts the product keys by mode, keeping the shop's order; a product with two modes is listed
    // under both.
    for (const CSMShopProductVO& product : shopTools) {
        for (const std::string& mode : product.modes) {
            modeToolKeys[mode].push_back(product.productKey);
        }
    }
    // Indexing creates an empty list when no product names this mode, so the row is then empty
    // rather than an error.
    currentModeKeys = modeToolKeys["game"];
    notifications().addObserver(this, GameboardNotificationName::kColorSelect, [this](void* p) { onToolColorSelect(p); });
    notifications().addObserver(this, GameboardNotificationName::kDrawingModeChange,
        [this](void* p) { onDrawingModeChange(p); });
    rebuildToolList(currentModeKeys, false);
    return true;
}

void DrawingControlToolsScroller::rebuildCurrentToolList()
{
    rebuildToolList(currentModeKeys, false);
}

// Starts from the keys already shown when append is set, otherwise from none, and adds the given
// keys that have a tool outside the selected category. It then places the buttons from left to
// right and scrolls back to the start.
void DrawingControlToolsScroller::rebuildToolList(const std::vector<std::string>& keys, bool append)
{
    // Read again on each rebuild, so a tool gained since the last one loses its faint look.
    // Without an inventory model the earlier list stays.
    if (CSMInventoryModel* inventory = Model::sharedModel()->get<CSMInventoryModel>(Model::SLOT_INVENTORY)) {
        inventoryTools = inventory->getTools();
    }
    if (CSMShopModel* shop = Model::sharedModel()->get<CSMShopModel>(Model::SLOT_SHOP); shop && shopTools.empty()) {
        shopTools = shop->getTools();
    }
    // Replaces the whole set, so pointers to tools obtained before this line must not be used
    // after it.
    toolSet = DrawingToolVO::createSet(shopTools, inventoryTools);
    if (!append) {
        shownKeys.clear();
    }
    // Takes the old buttons and dividers out of the row. The buttons survive through the
    // references in the cache, even when the rebuild was set off by a press on one of them.
    list->removeAllChildrenWithCleanup(true);

    const engine::Size view = getViewSize();
    // Five buttons and 4 units for the dividers between them fill the view: at 320 wide each
    // button gets 63.2.
    const float buttonWidth = (view.width - 4) / 5;
    std::vector<std::string> kept;
    for (const std::string& key : shownKeys) {
        kept.push_back(key);
    }
    for (const std::string& key : keys) {
        const DrawingToolVO* tool = DrawingToolVO::getToolByKey(key, toolSet);
        // The tool already in use is left out of its own row, as are keys that toolSet does not
        // know.
        if (!tool || tool->product.categoryId == selectedCategory) {
            continue;
        }
        kept.push_back(key);
    }
    shownKeys = kept;

    float x = 0;
    for (size_t i = 0; i < shownKeys.size(); ++i) {
        const DrawingToolVO* tool = DrawingToolVO::getToolByKey(shownKeys[i], toolSet);
        if (!tool) {
            continue;
        }
        UIControlButton* button = buttonFor(*tool);
        // The index in shownKeys and not a count of buttons, so a key skipped above does not shift
        // the tags after it.
        button->setTag(int(i));
        button->setPreferredSize(engine::Size(buttonWidth, view.height));
        button->setContentSize(engine::Size(buttonWidth, view.height));
        button->setPosition(x + buttonWidth / 2, view.height / 2);
        list->addChild(button);
        x += buttonWidth;
        // Dividers stand between buttons, so the last key gets none. Each adds its own width to x,
        // which moves the next button along.
        if (i + 1 < shownKeys.size()) {
            if (engine::Sprite* divider = engine::Sprite::createWithSpriteFrameName("UIAtlas/DrawingTool-Divider.png")) {
                divider->setAnchorPoint(engine::Vec2(0, 0.5f));
                divider->setPosition(x, view.height / 2);
                list->addChild(divider, 1);
                x += divider->getContentSize().width;
            }
        }
    }
    // At least as wide as the view, so a row of two or three buttons still fills the scroll area.
    setScrollContentSize(engine::Size(std::max(x, view.width), view.height));
    setContentOffset(engine::Vec2(0, 0));
}

// Makes the button and its press handler once per key. The icon and its opacity are set on every
// call, because ownership can change between rebuilds.
UIControlButton* DrawingControlToolsScroller::buttonFor(const DrawingToolVO& tool)
{
    engine::RefPtr<UIControlButton>& button = buttons[tool.key];
    if (!button) {
        button = UIControlButton::create();
        button->setZoomOnTouchDown(false);
        button->setBackgroundColorForState(engine::Color4B{255, 255, 255, 255}, ControlState::Normal);
        button->setBackgroundColorForState(engine::Color4B{215, 242, 253, 255}, ControlState::Highlighted);
        button->addTargetWithActionForControlEvents(this, controlHandler(&DrawingControlToolsScroller::onButton),
            kControlEventTouchUpInside);
    }
    engine::Sprite* icon = ShopItemImage::create(tool.product.assetSmall);
    if (!icon) {
        icon = ShopItemImage::create(kFallbackIcon);
    }
    if (icon) {
        icon->setOpacity(tool.item.isSet() ? 255 : kNotOwnedOpacity);
    }
    button->setIconForState(icon, ControlState::Normal);
    return button.get();
}

UIControlButton* DrawingControlToolsScroller::getButton(const std::string& key) const
{
    const auto found = buttons.find(key);
    // A cached button without a parent is not in the present row and counts as missing.
    return found == buttons.end() || !found->second->getParent() ? nullptr : found->second.get();
}

void DrawingControlToolsScroller::onButton(engine::Ref* sender, unsigned)
{
    toolSelected(dynamic_cast<engine::Node*>(sender));
}

std::string DrawingControlToolsScroller::getNodeToolKey(engine::Node* button) const
{
    // The negative test must come before the conversion to size_t, which would turn -1 into a huge
    // number. A null node or a stray tag gives an empty key.
    if (!button || button->getTag() < 0 || size_t(button->getTag()) >= shownKeys.size()) {
        return std::string();
    }
    return shownKeys[size_t(button->getTag())];
}

void DrawingControlToolsScroller::toolSelected(engine::Node* button)
{
    // Clears the status even when the press leads to no tool.
    CSMBridgeGameToApp::getBridge()->statusDismiss();
    if (const DrawingToolVO* tool = DrawingToolVO::getToolByKey(getNodeToolKey(button), toolSet)) {
        choose(*tool);
    }
}

void DrawingControlToolsScroller::selectToolWithInventoryVO(const CSMInventoryItemVO& item)
{
    if (const DrawingToolVO* tool = DrawingToolVO::getToolByInventoryVO(item, toolSet)) {
        CSMBridgeGameToApp::getBridge()->statusDismiss();
        choose(*tool);
    }
}

// Takes the tool by value: the rebuild below replaces toolSet, and a reference into it would
// dangle while the name, key and icon are still needed.
void DrawingControlToolsScroller::choose(DrawingToolVO tool)
{
    CSMBridgeGameToApp& host = *CSMBridgeGameToApp::getBridge();
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    AbstractGameboardController* controller = model ? model->getCurrentController() : nullptr;
    GameboardNotification notification;
    notification.categoryId = tool.product.categoryId;
    if (tool.item.isSet()) {
        // For category -1 the row is updated here directly; for other categories onToolColorSelect
        // does it when the colour notification arrives.
        if (tool.product.categoryId == -1) {
            selectedCategory = -1;
            rebuildCurrentToolList();
        }
        notifications().postNotification(GameboardNotificationName::kToolSelect, &notification);
        StatusBoxController::sharedStatusBoxController()->statusShow(
            ShopItemImage::path(tool.product.assetSmall), tool.product.name, 2, 0.5f);
        if (controller) {
            controller->trackAction(tool.key, "success");
        }
        host.playSound(tool.key + ".caf", "tool_pencil.caf");
    } else if (tool.product.isSet()) {
        notifications().postNotification(GameboardNotificationName::kShowShop, &notification);
        if (controller) {
            controller->trackAction(tool.key, "went_to_shop");
        }
    }
}

void DrawingControlToolsScroller::onToolColorSelect(void* payload)
{
    // A null payload keeps the selected category, yet the row is still rebuilt.
    if (const auto* notification = static_cast<GameboardNotification*>(payload)) {
        selectedCategory = notification->categoryId;
    }
    rebuildCurrentToolList();
}

void DrawingControlToolsScroller::onDrawingModeChange(void*)
{
    if (GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD)) {
        // A mode that no product lists yields an empty row. Without a game-board model the
        // previous mode's keys stay in use.
        currentModeKeys = modeToolKeys[DrawingModeID::getMode(model->getDrawingMode())];
    }
    rebuildCurrentToolList();
}
