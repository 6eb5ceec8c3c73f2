/*
 * Builds the palette for the current tool's ink category and hands it to the view. A tool
 * notification or setToolCategory sets the category and runs refreshView, which finds the tool
 * product, reads the owned inks, merges them with the stored arrangement and saves the result. The
 * steps share the lists inventory, previousInventory and customPalette, so their order matters:
 * the inventory must be read before stored keys are matched against it, and customPalette must be
 * complete before the remaining inks are listed. Until initWithView has supplied a view,
 * refreshView does nothing.
 */
#include "gameboard/DrawingColorsController.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IDrawingColorsView.h"
#include "model/CSMInventoryModel.h"
#include "model/CSMShopModel.h"
#include "model/Model.h"
#include "ui/StatusBoxController.h"

#include "platform/engine/NotificationCenter.h"

#include <algorithm>

namespace {

const char* const kRefreshLog = "DrawingColorsController.refreshView.toolchange";
const char* const kRefreshLogPath = "DrawingColorsController/refreshView/toolchange";
// Inks are asked for by this product type.
constexpr int kInkType = 6;
constexpr int kInkPackType = 7;

CSMBridgeGameToApp& host()
{
    return *CSMBridgeGameToApp::getBridge();
}

engine::NotificationCenter& notifications()
{
    return *engine::NotificationCenter::sharedNotificationCenter();
}

// Inks count as the same when their product keys match; other fields are not compared.
bool hasKey(const std::string& key, const std::vector<CSMInventoryItemVO>& list)
{
    return std::any_of(list.begin(), list.end(), [&](const CSMInventoryItemVO& item) { return item.productKey == key; });
}

} // namespace

DrawingColorsController* DrawingColorsController::create()
{
    return engine::createAutoreleased<DrawingColorsController>();
}

DrawingColorsController::~DrawingColorsController()
{
    // The observers capture this object's raw pointer, so they must be gone before it is.
    disconnectNotifications();
}

// Draws nothing and observes nothing yet: the caller still has to choose a category and call
// connectNotifications. Either model may be missing, in which case refreshView returns early.
void DrawingColorsController::initWithView(IDrawingColorsView* palette)
{
    view = palette;
    inventoryModel = Model::sharedModel()->get<CSMInventoryModel>(Model::SLOT_INVENTORY);
    shopModel = Model::sharedModel()->get<CSMShopModel>(Model::SLOT_SHOP);
    if (shopModel) {
        tools = shopModel->getTools();
    }
}

void DrawingColorsController::connectNotifications()
{
    notifications().addObserver(this, GameboardNotificationName::kToolSelect,
        [this](void* payload) { onToolSelect(static_cast<GameboardNotification*>(payload)); });
    notifications().addObserver(this, GameboardNotificationName::kBlockerClicked,
        [this](void* payload) { onBlockerClicked(static_cast<GameboardNotification*>(payload)); });
}

void DrawingColorsController::disconnectNotifications()
{
    notifications().removeObserver(this, GameboardNotificationName::kToolSelect);
    notifications().removeObserver(this, GameboardNotificationName::kBlockerClicked);
}

// Takes the same path as a tool notification, so zero or a negative category is ignored here too.
void DrawingColorsController::setToolCategory(int category)
{
    GameboardNotification notification;
    notification.categoryId = category;
    onToolSelect(&notification);
}

void DrawingColorsController::onToolSelect(GameboardNotification* notification)
{
    // The eraser (and anything without an ink category) keeps the inks of the previous tool.
    if (!notification || notification->categoryId <= 0) {
        return;
    }
    toolChanged = notification->categoryId != currentCategoryId;
    if (toolChanged) {
        currentCategoryId = notification->categoryId;
        // The old category's inks must not serve as the comparison base, or prepCustomData would
        // take every ink of the new category for a new arrival. The categoryChanged flag keeps
        // refreshView from filling this list again too early.
        previousInventory.clear();
        categoryChanged = true;
    }
    refreshView(false);
}

void DrawingColorsController::onBlockerClicked(GameboardNotification*)
{
    if (view) {
        view->closeMenu();
    }
}

void DrawingColorsController::refreshView(bool)
{
    if (!view || !shopModel || !inventoryModel) {
        return;
    }
    view->resetHeaderShaderPosition();
    host().beginPerformanceLog(kRefreshLog);

    // A catalogue that came back empty at construction is asked for again.
    if (tools.empty()) {
        tools = shopModel->getTools();
    }
    currentTool = CSMShopModel::getShopProductByCategoryId(currentCategoryId, tools);
    swatchAsset = currentTool.assetDefaultSmall;
    if (!currentTool.isSet()) {
        showEmptyPalette();
        // The performance log was begun above, so this early exit has to complete it as well.
        host().completePerformanceLog(kRefreshLog, kRefreshLogPath);
        return;
    }

    // Within one category the last inventory becomes the base for spotting new inks. After a
    // category change it still holds the other tool's inks, so the cleared list is left empty.
    if (!categoryChanged) {
        previousInventory = inventory;
    }
    const auto cached = inventoryCache.find(currentCategoryId);
    if (cached != inventoryCache.end() && !cached->second.empty()) {
        inventory = cached->second;
    } else {
        inventory = inventoryModel->getItemsForCategory(currentCategoryId, kInkType);
        // An empty answer is not cached, so the next refresh asks the model again.
        if (!inventory.empty()) {
            inventoryCache[currentCategoryId] = inventory;
        }
    }

    customPalette = fetchCustomPaletteData();
    // Works on the customPalette member just set by the line above, adding arrivals and filling
    // free places.
    customPalette = prepCustomData(true);
    // Has to run again although prepCustomData may have called it: the inks used as filling must
    // now leave the list of others.
    inventoryPalette = prepInventoryData();

    promoProduct = fetchPromoData();
    promoInks = promoProduct.isSet() ? shopModel->getInksForPack(promoProduct.productKey) : std::vector<CSMShopProductVO>();
    view->setPromoData(promoProduct, promoInks);
    view->setInventoryPalette(inventoryPalette, swatchAsset);
    view->setShopButtonData(currentTool);

    // Growing from 8 to 11 inks makes the first one current. A tool change also starts from an
    // empty previous list, which looks like growth, hence the second condition.
    const bool selectFirst = previousInventory.size() < inventory.size() && !toolChanged;
    view->setCustomPalette(customPalette, swatchAsset, selectFirst, false, categoryChanged);

    saveCustomPalleteForTool();
    toolChanged = false;
    host().completePerformanceLog(kRefreshLog, kRefreshLogPath);
    previousInventory = inventory;
    categoryChanged = false;
}

// Writes nothing to the stored palette. Both inventories are emptied, so a later refresh that does
// find the tool keeps the stored order and does not move its inks to the front as arrivals.
void DrawingColorsController::showEmptyPalette()
{
    inventory.clear();
    previousInventory.clear();
    customPalette.clear();
    inventoryPalette.clear();
    promoProduct = CSMShopProductVO();
    promoInks.clear();
    view->setPromoData(promoProduct, promoInks);
    view->setInventoryPalette(inventoryPalette, swatchAsset);
    view->setShopButtonData(currentTool);
    view->setCustomPalette(customPalette, swatchAsset, false, false, categoryChanged);
    toolChanged = false;
    categoryChanged = false;
}

// Reads the stored keys in order and keeps those found in the current inventory: "a|b|c" with b
// not owned gives a, c.
std::vector<CSMInventoryItemVO> DrawingColorsController::fetchCustomPaletteData()
{
    std::vector<CSMInventoryItemVO> palette;
    const std::string stored = host().getStringPropertyForCurrentUser(PREFIX_KEY + currentTool.productKey);
    size_t start = 0;
    while (start < stored.size()) {
        size_t end = stored.find('|', start);
        if (end == std::string::npos) {
            end = stored.size();
        }
        const std::string token = stored.substr(start, end - start);
        for (const CSMInventoryItemVO& item : inventory) {
            if (item.productKey == token) {
                palette.push_back(item);
                // The copy takes the tool's swatch picture in place of the ink's own.
                palette.back().assetDefaultSmall = currentTool.assetDefaultSmall;
            }
        }
        // Steps over the separator. For "a|b" start goes 0, 2, 4, and 4 is past the end, which
        // stops the loop.
        start = end + 1;
    }
    return palette;
}

// Changes customPalette in place and returns a copy of it. An empty previousInventory means there
// is nothing to compare with, so no ink is treated as new.
std::vector<CSMInventoryItemVO> DrawingColorsController::prepCustomData(bool swapWhite)
{
    if (!previousInventory.empty()) {
        for (const CSMInventoryItemVO& item : inventory) {
            if (!isExistsInVector(item, previousInventory) && !isExistsInVector(item, customPalette)) {
                // Each arrival goes in front of the one before: new inks x and y, in inventory
                // order, end up as y, x, then the old palette.
                customPalette.insert(customPalette.begin(), item);
            }
        }
    }
    if (customPalette.size() > kCustomPaletteSize) {
        // Inks cut off here are not lost, as prepInventoryData lists every owned ink that is
        // outside the palette.
        customPalette.resize(kCustomPaletteSize);
    } else {
        const std::vector<CSMInventoryItemVO> others = prepInventoryData();
        // With 7 inks in the palette and 5 others, the 3 of lowest hue fill it to ten. A full
        // palette leaves no room and takes none.
        const size_t room = std::min(others.size(), kCustomPaletteSize - customPalette.size());
        customPalette.insert(customPalette.end(), others.begin(), others.begin() + long(room));
    }
    // White changes places with the second ink. Callers pass false when the player picked the ink,
    // so a chosen white stays first.
    if (swapWhite && customPalette.size() >= 2 && customPalette.front().color == "#FFFFFF") {
        std::swap(customPalette[0], customPalette[1]);
    }
    return customPalette;
}

std::vector<CSMInventoryItemVO> DrawingColorsController::prepInventoryData()
{
    std::vector<CSMInventoryItemVO> others;
    for (const CSMInventoryItemVO& item : inventory) {
        if (!isExistsInVector(item, customPalette)) {
            others.push_back(item);
        }
    }
    inventoryPalette = sortInventoryColor(std::move(others));
    return inventoryPalette;
}

// Uses the low 24 bits of hexColor as red, green and blue. Hue is in degrees, saturation runs from
// 0 to 1, and value stays on the 0 to 255 scale.
std::vector<CSMInventoryItemVO> DrawingColorsController::sortInventoryColor(std::vector<CSMInventoryItemVO> list)
{
    for (CSMInventoryItemVO& item : list) {
        const uint32_t rgb = uint32_t(item.hexColor);
        double r = (rgb >> 16) & 0xFF;
        double g = (rgb >> 8) & 0xFF;
        double b = rgb & 0xFF;
        const double value = std::max({r, g, b});
        double hue = 0;
        double saturation = 0;
        // Black skips the divisions, which would be by zero, and keeps hue and saturation 0.
        if (value > 0) {
            r /= value;
            g /= value;
            b /= value;
            const double smallest = std::min({r, g, b});
            saturation = 1 - smallest;
            // Greys have no spread between channels and keep hue 0, so they sort together with
            // pure red at the start. For 0xFF8000 the channels become 1, 0.502 and 0, giving a hue
            // of about 30.
            if (saturation > 0) {
                r = (r - smallest) / saturation;
                g = (g - smallest) / saturation;
                b = (b - smallest) / saturation;
                const double largest = std::max({r, g, b});
                if (r == largest) {
                    hue = 60 * (g - b);
                    // Reds leaning to blue come out negative: 0xFF0080 gives about -30, which
                    // becomes 330 and sorts last instead of first.
                    if (hue < 0) {
                        hue += 360;
                    }
                } else if (g == largest) {
                    hue = 60 * (b - r) + 120;
                } else {
                    hue = 60 * (r - g) + 240;
                }
            }
        }
        item.hsv[0] = hue;
        item.hsv[1] = saturation;
        item.hsv[2] = value;
    }
    std::stable_sort(list.begin(), list.end(),
        [](const CSMInventoryItemVO& a, const CSMInventoryItemVO& b) { return a.hsv[0] < b.hsv[0]; });
    return list;
}

bool DrawingColorsController::isExistsInVector(const CSMInventoryItemVO& item, const std::vector<CSMInventoryItemVO>& list)
{
    return hasKey(item.productKey, list);
}

void DrawingColorsController::saveCustomPalleteForTool()
{
    // Only an inventory that named inks can tell which stored keys are no longer owned.
    if (!currentTool.isSet() || inventory.empty()) {
        return;
    }
    std::string text;
    for (const CSMInventoryItemVO& item : customPalette) {
        // The separator stands only between keys, in the form fetchCustomPaletteData splits, so a
        // product key must not contain it.
        if (!text.empty()) {
            text += "|";
        }
        text += item.productKey;
    }
    host().setStringPropertyForCurrentUser(PREFIX_KEY + currentTool.productKey, text);
}

// The item must not be in the palette already, since the insert does not check. When the palette
// was full, its last ink drops out and returns to the other inks.
void DrawingColorsController::addInventoryItemToCustomPallete(const CSMInventoryItemVO& item)
{
    customPalette.insert(customPalette.begin(), item);
    customPalette = prepCustomData(false);
    inventoryPalette = prepInventoryData();
    if (view) {
        view->setCustomPalette(customPalette, swatchAsset, true, true, true);
        view->setInventoryPalette(inventoryPalette, swatchAsset);
    }
    saveCustomPalleteForTool();
}

// The first pack in the shop's order that the host lets the player acquire wins; with none, a
// default product is returned.
CSMShopProductVO DrawingColorsController::fetchPromoData()
{
    for (const CSMShopProductVO& pack : shopModel->getShopProducts(kInkPackType, currentCategoryId, false)) {
        if (host().canCurrentUserAcquireProduct(pack.productKey)) {
            return pack;
        }
    }
    return CSMShopProductVO();
}

void DrawingColorsController::acquireProduct(const CSMShopProductVO& product, const std::vector<CSMShopProductVO>& inks)
{
    // Copied because the refresh below replaces inventory, and holdsPurchase needs the state
    // before the purchase.
    const std::vector<CSMInventoryItemVO> before = inventory;
    const bool allowed = product.isSet() && host().canCurrentUserAcquireProduct(product.productKey);
    if (allowed) {
        host().acquireProduct(product.productKey);
    }
    // Must come before the refresh, which would otherwise show the cached list without the new
    // inks.
    clearCache();
    refreshView(false);
    if (allowed && holdsPurchase(before, inks)) {
        StatusBoxController::sharedStatusBoxController()->statusShow(
            "UIAtlas/Icon-Purchased.png", host().getLocalizedString("Shop", "SHOP_PRODUCT_PURCHASED"), 2, 0.5f);
    } else if (product.isSet()) {
        host().showCantAcquireMessage(product.productKey);
    }
}

// Both tests are needed: inks owned beforehand would pass the second one without any purchase.
// With an empty ink list the second test is true and growth alone decides.
bool DrawingColorsController::holdsPurchase(const std::vector<CSMInventoryItemVO>& before,
    const std::vector<CSMShopProductVO>& inks) const
{
    const bool grew = std::any_of(inventory.begin(), inventory.end(),
        [&](const CSMInventoryItemVO& item) { return !isExistsInVector(item, before); });
    const bool holdsEveryInk = std::all_of(inks.begin(), inks.end(),
        [&](const CSMShopProductVO& ink) { return hasKey(ink.productKey, inventory); });
    return grew && holdsEveryInk;
}

void DrawingColorsController::showShop(int category)
{
    host().showShop(-1, category, CSMHostCallback(this, &DrawingColorsController::onBackFromShop));
}

// The answer's text is not read and the palette is not refreshed here; the observers of the
// notification have to react.
void DrawingColorsController::onBackFromShop(const std::string&)
{
    notifications().postNotification(GameboardNotificationName::kReturnFromShop);
}

// Looks only in memory, not in the stored user properties; a tool with no ink saved gives an empty
// key.
std::string DrawingColorsController::getCurrentInkKeyForToolKey(const std::string& toolKey) const
{
    const auto found = currentInkByTool.find(PREFIX_KEY + toolKey);
    return found == currentInkByTool.end() ? std::string() : found->second;
}

// Files the ink under the tool shown at the time of the call, so it must run before the category
// changes.
void DrawingColorsController::saveCurrentInkKey(const std::string& inkKey)
{
    currentInkByTool[PREFIX_KEY + currentTool.productKey] = inkKey;
}
