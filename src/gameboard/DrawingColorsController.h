// gameboard/DrawingColorsController.h
#pragma once

#include "model/CSMInventoryItemVO.h"
#include "model/CSMShopProductVO.h"

#include "platform/engine/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CSMInventoryModel;
class CSMShopModel;
class GameboardNotification;
class IDrawingColorsView;

// Decides what the colour palette shows for the current tool: a custom palette of at most ten
// owned inks in the player's order (stored per tool as the user property PREFIX_KEY + tool key),
// the other owned inks in hue order, and one promoted ink pack the player can buy.
// Promises:
// - inks that arrive (a purchase, a return from the shop) go to the front of the palette and the
//   first of them becomes current; white is never made first by a refresh;
// - the stored palette is rewritten only against an inventory that named at least one ink, so
//   an empty or unreadable answer never erases the player's arrangement;
// - a category that no tool product carries shows an empty palette (nothing raises);
// - a purchase is reported as made only when the inventory read afterwards holds it; otherwise
//   the host's can't-acquire message is shown.
class DrawingColorsController : public engine::Ref {
public:
    static constexpr const char* PREFIX_KEY = "custom_palette_";
    // Inks the custom palette holds at most (the palette's columns).
    static constexpr size_t kCustomPaletteSize = 10;

    static DrawingColorsController* create();
    ~DrawingColorsController() override;

    virtual void initWithView(IDrawingColorsView* view);
    virtual std::vector<CSMInventoryItemVO> getInventoryFilteredData() const { return inventoryPalette; }
    virtual std::vector<CSMInventoryItemVO> getCustomPaletteData() const { return customPalette; }
    // The current tool's ink category; 0 when no tool product carries it.
    virtual int32_t getToolCategory() const { return currentTool.categoryId; }
    virtual void setToolCategory(int category);
    virtual std::vector<CSMInventoryItemVO> fetchCustomPaletteData();
    virtual CSMShopProductVO fetchPromoData();
    virtual std::vector<CSMInventoryItemVO> prepInventoryData();
    virtual std::vector<CSMInventoryItemVO> prepCustomData(bool swapWhite);

    void connectNotifications();
    void disconnectNotifications();
    void onToolSelect(GameboardNotification* notification);
    void onBlockerClicked(GameboardNotification* notification);
    void refreshView(bool unused);
    void clearCache() { inventoryCache.clear(); }
    // Buys the promoted pack (when the host lets the player) and refreshes the palette.
    void acquireProduct(const CSMShopProductVO& product, const std::vector<CSMShopProductVO>& inks);
    // Moves one of the other inks to the front of the palette and makes it current.
    void addInventoryItemToCustomPallete(const CSMInventoryItemVO& item);
    void saveCustomPalleteForTool();
    void showShop(int category);
    void onBackFromShop(const std::string& answer);
    std::string getCurrentInkKeyForToolKey(const std::string& toolKey) const;
    void saveCurrentInkKey(const std::string& inkKey);
    CSMShopProductVO getPromoData() const { return promoProduct; }
    CSMShopProductVO getCurrentToolProduct() const { return currentTool; }
    void setCurrentCategoryID(int32_t category) { currentCategoryId = category; }
    int32_t getCurrentCategoryID() const { return currentCategoryId; }

    // Fills each entry's hsv from its hexColor and orders the list by ascending hue; entries of
    // equal hue keep their order.
    static std::vector<CSMInventoryItemVO> sortInventoryColor(std::vector<CSMInventoryItemVO> list);
    static bool isExistsInVector(const CSMInventoryItemVO& item, const std::vector<CSMInventoryItemVO>& list);

protected:
    DrawingColorsController() = default;
    bool init() { return true; }

private:
    CSMInventoryModel* inventoryModel = nullptr;
    CSMShopModel* shopModel = nullptr;
    int32_t currentCategoryId = 0;
    std::vector<CSMInventoryItemVO> inventory;
    std::vector<CSMInventoryItemVO> previousInventory;
    IDrawingColorsView* view = nullptr;
    std::vector<CSMInventoryItemVO> customPalette;
    std::vector<CSMInventoryItemVO> inventoryPalette;
    CSMShopProductVO promoProduct;
    std::vector<CSMShopProductVO> promoInks;
    std::vector<CSMShopProductVO> tools;
    CSMShopProductVO currentTool;
    std::string swatchAsset = "empty";
    bool categoryChanged = false;
    std::map<std::string, std::string> currentInkByTool;
    bool toolChanged = false;
    std::map<int32_t, std::vector<CSMInventoryItemVO>> inventoryCache;

    void showEmptyPalette();
    bool holdsPurchase(const std::vector<CSMInventoryItemVO>& before, const std::vector<CSMShopProductVO>& inks) const;

    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
};
