// The colours controller decides the palette of each tool from the host's catalogue, inventory
// and stored palette, and buys the promoted pack.
#include "gameboard/DrawingColorsController.h"
#include "gameboard/GameboardNotification.h"
#include "gameboard/GameboardNotificationNames.h"
#include "gameboard/IDrawingColorsView.h"
#include "model/CSMInventoryModel.h"
#include "model/CSMShopModel.h"
#include "model/Model.h"
#include "ui/StatusBoxController.h"

#include "support/RecordingBridge.h"

#include "platform/engine/Director.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/RefPtr.h"
#include "platform/engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Inks by key: their colour, as the host would describe them.
const std::map<std::string, int> kInkColours = {
    {"red", 0xFF0000}, {"orange", 0xFF8000}, {"yellow", 0xFFFF00}, {"green", 0x00FF00},
    {"cyan", 0x00FFFF}, {"blue", 0x0000FF}, {"magenta", 0xFF00FF}, {"black", 0x000000},
    {"white", 0xFFFFFF}, {"grey", 0x808080}, {"pink", 0xFFC0CB}, {"brown", 0x8B4513},
    {"rose", 0xF4C2C2}, {"mint", 0xBDFCC9}, {"sky", 0xC2E0F4},
};

// The category picks the tool: 10 finds the pencil, 30 the brush, and -1 the eraser, which has
// neither a tool id nor a swatch image. A category that is absent here, such as 21, leaves the
// controller without a tool.
const char* const kTools = R"([
    {"key":"tool_pencil","categoryId":10,"toolId":1,"assetDefaultSmall":"swatch_pencil.png"},
    {"key":"tool_brush","categoryId":30,"toolId":3,"assetDefaultSmall":"swatch_brush.png"},
    {"key":"tool_eraser","categoryId":-1}])";

// Builds the JSON list the host would answer with. Inventory items carry their key as "productKey"
// and the inks of a pack as "key", so pack answers must pass the second argument. A key that is
// not in kInkColours makes at() throw, and the test fails at the misspelt name.
std::string inks(const std::vector<std::string>& keys, const char* keyMember = "productKey")
{
    std::string text = "[";
    for (const std::string& key : keys) {
        // Exactly the size needed: the hash, six hex digits and the terminating zero.
        char color[8];
        std::snprintf(color, sizeof color, "#%06X", kInkColours.at(key));
        // A size above 1 means that an ink already follows the opening bracket, so a comma is due.
        // No keys at all gives "[]", a readable but empty answer.
        text += std::string(text.size() > 1 ? "," : "") + "{\"" + keyMember + "\":\"" + key + "\",\"color\":\"" + color
            + "\",\"hexColor\":" + std::to_string(kInkColours.at(key)) + "}";
    }
    return text + "]";
}

// Reduces inventory items or shop products to their keys, so that expectations can compare order
// and content in one line.
template <class Item>
std::vector<std::string> keysOf(const std::vector<Item>& items)
{
    std::vector<std::string> keys;
    for (const Item& item : items) {
        keys.push_back(item.productKey);
    }
    return keys;
}

using Keys = std::vector<std::string>;

// Keeps the arguments of the last call of each kind and counts some of the calls. The fixture
// holds one instance for the whole test, so values from an earlier case stay until the controller
// sends new ones. An expectation of an empty value after a filled one therefore proves that the
// controller really sent the empty value.
class RecordingPalette : public IDrawingColorsView {
public:
    void resetHeaderShaderPosition() override { ++resets; }
    void setPromoData(const CSMShopProductVO& product, const std::vector<CSMShopProductVO>& packInks) override
    {
        promo = product;
        promoInks = keysOf(packInks);
    }
    void setInventoryPalette(const std::vector<CSMInventoryItemVO>& list, const std::string& asset) override
    {
        grid = keysOf(list);
        gridAsset = asset;
    }
    void setShopButtonData(const CSMShopProductVO& tool) override { shopTool = tool.productKey; }
    // The full items are kept beside their keys because the tests also check the image each ink
    // was given.
    void setCustomPalette(const std::vector<CSMInventoryItemVO>& list, const std::string& asset, bool first,
        bool animate, bool categoryChanged) override
    {
        custom = keysOf(list);
        customItems = list;
        customAsset = asset;
        selectFirst = first;
        animated = animate;
        changed = categoryChanged;
        ++customCalls;
    }
    void closeMenu() override { ++closes; }

    int resets = 0;
    int closes = 0;
    int customCalls = 0;
    CSMShopProductVO promo;
    Keys promoInks;
    Keys grid;
    Keys custom;
    std::vector<CSMInventoryItemVO> customItems;
    std::string gridAsset;
    std::string customAsset;
    std::string shopTool;
    bool selectFirst = false;
    bool animated = false;
    bool changed = false;
};

// Answers for the host are registered by function name and arguments, so a test only sees its data
// if the controller asks with the same user, category or tool key. Tests that need fresh models
// within one body call TearDown and SetUp themselves; host and palette live on through that, with
// their answers and recorded values.
class DrawingColorsControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A running scene for the status box.
        engine::Director* director = engine::Director::sharedDirector();
        director->setRenderingEnabled(false);
        director->setFrameSize(engine::Size(320, 480));
        director->runWithScene(engine::Scene::create());
        director->mainLoop(0);
        // The factories are registered again after every Model::destroy(), since that call takes
        // the shared model and its slots away.
        Model* models = Model::sharedModel();
        models->addFactory(Model::SLOT_SHOP, [] { return std::unique_ptr<AbstractModel>(CSMShopModel::create()); });
        models->addFactory(Model::SLOT_INVENTORY,
            [] { return std::unique_ptr<AbstractModel>(CSMInventoryModel::create()); });
        // This id is part of the arguments in owns() and stores(); changing it here alone would
        // leave those answers unmatched.
        host.answer("getCurrentUserId", "1001");
        host.answer("getShopProducts", {"5", "-1", "false"}, kTools);
        host.answer("getLocalizedString", {"Shop", "SHOP_PRODUCT_PURCHASED"}, "Purchased!");
    }
    void TearDown() override
    {
        // The controller goes first, while the models, the status box and the director it works
        // with still exist.
        controller = nullptr;
        StatusBoxController::destroy();
        Model::destroy();
        engine::Director::destroy();
    }

    // Replaces the inventory answer for one category. A controller that already holds a filled
    // list for it does not notice until its cache is cleared.
    void owns(int category, const std::string& answer)
    {
        host.answer("getInventoryItems", {"1001", "6", std::to_string(category)}, answer);
    }
    // The stored palette is a user property named after the tool's key, its ink keys joined by
    // bars, as in "blue|green".
    void stores(const std::string& tool, const std::string& text)
    {
        host.answer("getStringPropertyForUser", {"1001", std::string("custom_palette_") + tool}, text);
    }
    // Setting the category is what loads and shows the palette, so the view has to be attached
    // before it. Host answers must be in place before this call. A controller from an earlier call
    // is released when the new one is assigned.
    DrawingColorsController* start(int category)
    {
        controller = DrawingColorsController::create();
        controller->initWithView(&palette);
        controller->setToolCategory(category);
        return controller.get();
    }
    // The texts written as stored palettes, in order.
    Keys writes() const
    {
        Keys texts;
        for (const RecordedCall& call : host.callsOf("setStringPropertyForCurrentUser")) {
            texts.push_back(call.arguments[0] + "=" + call.arguments[1]);
        }
        return texts;
    }

    // Members are destroyed in reverse order, so the controller goes before the view it points to
    // and the host it calls, even if TearDown did not run to its end.
    RecordingBridge host;
    RecordingPalette palette;
    engine::RefPtr<DrawingColorsController> controller;
};

// In hue order these become red, black, white and grey (all 0, in this order), brown (25), orange
// (30), yellow, green, cyan, blue, magenta (300) and pink (about 349). The first ten fill the
// custom palette, which leaves magenta and pink for the grid.
const Keys kTwelve = {"red", "orange", "yellow", "green", "cyan", "blue", "magenta", "black", "white", "grey",
    "pink", "brown"};

TEST_F(DrawingColorsControllerTest, PaletteRules)
{
    // In the first case "gone" is not in the inventory and drops out, blue and green keep their
    // stored order, and red, black and white follow with equal hue 0 in inventory order. In the
    // case over ten, the eleventh stored key, black, falls off the end; it joins red, which was
    // not stored, in the grid, and red comes first there because both have hue 0 and red is
    // earlier in the inventory.
    const struct {
        const char* rule;
        std::string stored;
        std::string inventory;
        Keys custom;
        Keys grid;
        // The stored palette written back; empty for none.
        std::string written;
    } cases[] = {
        {"stored keys first, an ink no longer owned dropped, then the others by hue", "blue|green|gone",
            inks({"red", "green", "blue", "black", "white"}), {"blue", "green", "red", "black", "white"}, {},
            "blue|green|red|black|white"},
        {"without a stored palette the owned inks in hue order", "", inks({"blue", "red", "green"}),
            {"red", "green", "blue"}, {}, "red|green|blue"},
        {"ten inks at most; the rest to the grid, by hue (equal hues keep inventory order)", "", inks(kTwelve),
            {"red", "black", "white", "grey", "brown", "orange", "yellow", "green", "cyan", "blue"},
            {"magenta", "pink"}, "red|black|white|grey|brown|orange|yellow|green|cyan|blue"},
        {"a stored palette over ten loses its last keys",
            "pink|magenta|blue|cyan|green|yellow|orange|brown|grey|white|black", inks(kTwelve),
            {"pink", "magenta", "blue", "cyan", "green", "yellow", "orange", "brown", "grey", "white"},
            {"red", "black"}, "pink|magenta|blue|cyan|green|yellow|orange|brown|grey|white"},
        {"white is never first", "white|red", inks({"red", "white"}), {"red", "white"}, {}, "red|white"},
        {"white alone stays", "white", inks({"white"}), {"white"}, {}, "white"},
        {"a tool without inks shows nothing and keeps what was stored", "red|blue", "[]", {}, {}, ""},
        {"an unreadable inventory never erases the stored palette", "red|blue", "{\"productKey\":", {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // Forgets the recorded calls but not the answers, so the counts and writes below belong to
        // this case alone.
        host.clearCalls();
        owns(10, c.inventory);
        stores("tool_pencil", c.stored);
        start(10);
        EXPECT_EQ(palette.custom, c.custom);
        EXPECT_EQ(palette.grid, c.grid);
        EXPECT_EQ(keysOf(controller->getCustomPaletteData()), c.custom);
        // An empty `written` demands that no write happened at all; writing an empty text would
        // fail here too. The case with white alone shows that a palette equal to the stored one is
        // still written.
        EXPECT_EQ(writes(), c.written.empty() ? Keys{} : Keys{"custom_palette_tool_pencil=" + c.written});
        EXPECT_EQ(palette.customAsset, "swatch_pencil.png");
        EXPECT_EQ(palette.shopTool, "tool_pencil");
        EXPECT_TRUE(palette.changed);
        EXPECT_FALSE(palette.selectFirst);
        // Inks read from the stored palette take the tool's empty-swatch image.
        for (const CSMInventoryItemVO& ink : palette.customItems) {
            // The bars on both sides make the search match whole keys, so a key cannot be found
            // inside a longer one. With nothing stored the text is "||", which contains no key.
            const bool stored = ("|" + c.stored + "|").find("|" + ink.productKey + "|") != std::string::npos;
            EXPECT_EQ(ink.assetDefaultSmall, stored ? "swatch_pencil.png" : "empty") << ink.productKey;
        }
        // The log must be opened and closed once in each case, including those that end early with
        // an empty or unreadable inventory.
        EXPECT_EQ(host.count("beginPerformanceLog"), 1u);
        EXPECT_EQ(host.count("completePerformanceLog"), 1u);
    }
}

// The packs are tried in catalogue order: pack_a cannot be acquired in the first case, so pack_b
// is promoted although pack_c could be acquired as well. An unset product has the key "empty".
TEST_F(DrawingColorsControllerTest, ThePromotedPackIsTheFirstThePlayerCanAcquire)
{
    const struct {
        const char* packs;
        Keys acquirable;
        const char* promo;
    } cases[] = {
        {R"([{"key":"pack_a"},{"key":"pack_b"},{"key":"pack_c"}])", {"pack_b", "pack_c"}, "pack_b"},
        {R"([{"key":"pack_a"}])", {}, "empty"},
        {"[]", {"pack_a"}, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.packs);
        // Fresh models for each case, so that packs loaded for the previous one cannot be reused.
        // The palette still shows pack_b when the second case starts, so its "empty" proves that
        // the view is told when there is nothing to promote.
        TearDown();
        SetUp();
        host.clearCalls();
        owns(10, inks({"red"}));
        host.answer("getShopProducts", {"7", "10", "false"}, c.packs);
        // Only pack_b has inks to answer with; asking for another pack's would not yield rose.
        host.answer("getInksForPack", {"pack_b"}, inks({"rose"}, "key"));
        for (const char* key : {"pack_a", "pack_b", "pack_c"}) {
            const bool can = std::find(c.acquirable.begin(), c.acquirable.end(), key) != c.acquirable.end();
            host.answer("canCurrentUserAcquireProduct", {key}, can ? 1 : 0);
        }
        start(10);
        EXPECT_EQ(palette.promo.productKey, c.promo);
        EXPECT_EQ(controller->getPromoData().productKey, c.promo);
        const bool offered = std::string(c.promo) != "empty";
        EXPECT_EQ(palette.promoInks, offered ? Keys{"rose"} : Keys{});
        // No pack, no question about its inks.
        EXPECT_EQ(host.count("getInksForPack"), offered ? 1u : 0u);
    }
}

TEST_F(DrawingColorsControllerTest, MovingAnEleventhInkInReturnsTheTenthToTheGrid)
{
    owns(10, inks(kTwelve));
    stores("tool_pencil", "");
    start(10);
    // An assertion rather than an expectation, because the next line reads index 1 of the same
    // list.
    ASSERT_EQ(palette.grid, (Keys{"magenta", "pink"}));
    // Index 1 is pink. It goes to the front, which makes eleven inks, so blue, the tenth until
    // now, is pushed out. In the grid blue (240) sorts before magenta (300).
    controller->addInventoryItemToCustomPallete(controller->getInventoryFilteredData()[1]);
    EXPECT_EQ(palette.custom, (Keys{"pink", "red", "black", "white", "grey", "brown", "orange", "yellow", "green", "cyan"}));
    EXPECT_EQ(palette.grid, (Keys{"blue", "magenta"}));
    EXPECT_TRUE(palette.selectFirst);
    EXPECT_TRUE(palette.animated);
    // Starting the controller has already written one palette, so the last write is the one the
    // move caused.
    EXPECT_EQ(writes().back(), "custom_palette_tool_pencil=pink|red|black|white|grey|brown|orange|yellow|green|cyan");
}

TEST_F(DrawingColorsControllerTest, BuyingAPackPutsItsInksFirstAndSaysSoOnlyWhenTheyArrived)
{
    // Nine inks leave one free place. The three of the pack make twelve, so blue and magenta, the
    // last two of the stored order, lose their places.
    const Keys owned = {"red", "orange", "yellow", "green", "cyan", "blue", "magenta", "black", "white"};
    const struct {
        const char* rule;
        bool allowed;
        bool hostGrants;
        Keys custom;
        bool purchased;
    } cases[] = {
        {"granted: the three first in reverse order, the palette cut at ten", true, true,
            {"sky", "mint", "rose", "red", "black", "white", "orange", "yellow", "green", "cyan"}, true},
        {"the host takes the call but grants nothing", true, false,
            {"red", "black", "white", "orange", "yellow", "green", "cyan", "blue", "magenta"}, false},
        {"the player cannot acquire it", false, false,
            {"red", "black", "white", "orange", "yellow", "green", "cyan", "blue", "magenta"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        TearDown();
        SetUp();
        host.clearCalls();
        owns(10, inks(owned));
        stores("tool_pencil", "red|black|white|orange|yellow|green|cyan|blue|magenta");
        host.answer("getShopProducts", {"7", "10", "false"}, R"([{"key":"pack_pastels","categoryId":10}])");
        host.answer("getInksForPack", {"pack_pastels"}, inks({"rose", "mint", "sky"}, "key"));
        host.answer("canCurrentUserAcquireProduct", {"pack_pastels"}, c.allowed ? 1 : 0);
        Keys after = owned;
        after.insert(after.end(), {"rose", "mint", "sky"});
        // Stands in for the host granting the pack during the call: the next inventory answer
        // holds the new inks. `grants` and `after` are captured by value because the host keeps
        // the callback beyond this pass of the loop.
        host.onCall("acquireProduct", [&, grants = c.hostGrants, after] {
            if (grants) {
                owns(10, inks(after));
            }
        });
        start(10);
        CSMShopProductVO pack;
        pack.productKey = "pack_pastels";
        controller->acquireProduct(pack, {});
        // The right to acquire is asked before buying, so a refusal means the host's
        // acquireProduct is not called at all.
        EXPECT_EQ(host.count("acquireProduct"), c.allowed ? 1u : 0u);
        EXPECT_EQ(palette.custom, c.custom);
        // The first ink is selected only when new inks have come in. Each ink is put in front in
        // turn, rose, then mint, then sky, which is why the pack ends up reversed.
        EXPECT_EQ(palette.selectFirst, c.hostGrants);
        StatusBoxController* status = StatusBoxController::sharedStatusBoxController();
        // Both failures show the message, also the one where the host took the call: success is
        // judged by the inks that arrived, not by the call having been made.
        EXPECT_EQ(host.count("showCantAcquireMessage"), c.purchased ? 0u : 1u);
        if (c.purchased) {
            ASSERT_NE(status->getBox(), nullptr);
            EXPECT_EQ(status->getBox()->getImagePath(), "UIAtlas/Icon-Purchased.png");
            EXPECT_EQ(status->getBox()->getText(), "Purchased!");
        } else {
            EXPECT_EQ(status->getBox(), nullptr);
        }
        // Removes the callback, so that it does not act on the next case's purchase.
        host.onCall("acquireProduct", [] {});
    }
}

TEST_F(DrawingColorsControllerTest, SwitchingToolsKeepsEachToolsInkAndTheEraserChangesNothing)
{
    owns(10, inks({"red", "blue"}));
    owns(30, inks({"green"}));
    stores("tool_pencil", "blue|red");
    stores("tool_brush", "");
    start(10);
    // Tool selection arrives by notification from here on; without this call the posts below would
    // not reach the controller.
    controller->connectNotifications();
    // The ink is remembered for the tool that is current at this moment, here the pencil.
    controller->saveCurrentInkKey("red");

    GameboardNotification select;
    select.categoryId = 30;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kToolSelect, &select);
    EXPECT_EQ(palette.custom, Keys{"green"});
    EXPECT_EQ(controller->getToolCategory(), 30);
    EXPECT_EQ(palette.customAsset, "swatch_brush.png");
    controller->saveCurrentInkKey("green");

    host.clearCalls();
    // The eraser's category. Selecting it must not ask the host anything and leaves the brush's
    // palette on view.
    select.categoryId = -1;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kToolSelect, &select);
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(palette.custom, Keys{"green"});

    select.categoryId = 10;
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kToolSelect, &select);
    EXPECT_EQ(palette.custom, (Keys{"blue", "red"}));
    EXPECT_TRUE(palette.changed);
    EXPECT_FALSE(palette.selectFirst);
    // Each tool's ink outlived the switches, including the one back to the pencil.
    EXPECT_EQ(controller->getCurrentInkKeyForToolKey("tool_pencil"), "red");
    EXPECT_EQ(controller->getCurrentInkKeyForToolKey("tool_brush"), "green");

    // A refresh of the same tool finds no new inks and changes no category.
    controller->refreshView(false);
    EXPECT_FALSE(palette.changed);
    EXPECT_FALSE(palette.selectFirst);

    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kBlockerClicked);
    EXPECT_EQ(palette.closes, 1);
    // The second post must leave the count at one, which shows that the observer is gone.
    controller->disconnectNotifications();
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(GameboardNotificationName::kBlockerClicked);
    EXPECT_EQ(palette.closes, 1);
}

TEST_F(DrawingColorsControllerTest, ACategoryWithoutAToolShowsAnEmptyPaletteAndStoresNothing)
{
    // The player owns an ink in this category, but no tool has it. The lookup of the tool fails
    // first, so the inventory is not even asked.
    owns(21, inks({"red"}));
    start(21);
    EXPECT_FALSE(controller->getCurrentToolProduct().isSet());
    EXPECT_TRUE(palette.custom.empty());
    EXPECT_TRUE(palette.grid.empty());
    EXPECT_FALSE(palette.promo.isSet());
    EXPECT_EQ(host.count("getInventoryItems"), 0u);
    EXPECT_TRUE(writes().empty());
    // The view is still told once, so an earlier tool's inks do not stay on screen.
    EXPECT_EQ(palette.customCalls, 1);

    // A catalogue that was empty is asked for again at the next refresh.
    Model::destroy();
    SetUp();
    // This has to follow SetUp(), which registers the full catalogue under the same arguments.
    host.answer("getShopProducts", {"5", "-1", "false"}, "[]");
    owns(10, inks({"red"}));
    start(10);
    EXPECT_TRUE(palette.custom.empty());
    host.answer("getShopProducts", {"5", "-1", "false"}, kTools);
    controller->refreshView(false);
    EXPECT_EQ(palette.custom, Keys{"red"});
}

// An empty answer is not kept: the refresh asks again and finds red. A filled one is: blue is not
// seen, and the count stays at two requests, until clearCache() makes the next refresh ask a third
// time.
TEST_F(DrawingColorsControllerTest, AnEmptyInventoryAnswerIsAskedForAgain)
{
    owns(10, "[]");
    start(10);
    owns(10, inks({"red"}));
    controller->refreshView(false);
    EXPECT_EQ(palette.custom, Keys{"red"});
    owns(10, inks({"blue"}));
    controller->refreshView(false);
    EXPECT_EQ(palette.custom, Keys{"red"});
    EXPECT_EQ(host.count("getInventoryItems"), 2u);
    controller->clearCache();
    controller->refreshView(false);
    EXPECT_EQ(palette.custom, Keys{"blue"});
}

TEST_F(DrawingColorsControllerTest, TheShopAnswerPostsReturnFromShop)
{
    owns(10, inks({"red"}));
    start(10);
    int returns = 0;
    // The observer refers to a local variable, so it has to be removed before the test returns;
    // the notification centre is shared and is not torn down by the fixture.
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, GameboardNotificationName::kReturnFromShop, [&](void*) { ++returns; });
    controller->showShop(controller->getCurrentCategoryID());
    ASSERT_EQ(host.count("showShop"), 1u);
    EXPECT_EQ(host.last("showShop")->arguments, (Keys{"-1", "10"}));
    EXPECT_EQ(returns, 0);
    // Opening the shop posts nothing by itself. The notification waits for the host's answer to
    // showShop.
    EXPECT_TRUE(host.respond("showShop", "closed"));
    EXPECT_EQ(returns, 1);
    engine::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// Needs no fixture, as the sort is a static function of its list and touches neither host nor
// models.
TEST(DrawingColorsControllerHueTest, SortsByHueAndKeepsEqualHuesInOrder)
{
    const struct {
        int hex;
        double hue;
    } cases[] = {
        {0xFF0000, 0}, {0xFF8000, 30.117647}, {0xFFFF00, 60}, {0x00FF00, 120}, {0x00FFFF, 180}, {0x0000FF, 240},
        {0xFF00FF, 300}, {0x808080, 0}, {0x000000, 0}, {0xFFFFFF, 0}, {-1, 0},
    };
    std::vector<CSMInventoryItemVO> list;
    for (const auto& c : cases) {
        CSMInventoryItemVO item;
        item.productKey = std::to_string(c.hex);
        item.hexColor = c.hex;
        list.push_back(item);
    }
    const std::vector<CSMInventoryItemVO> sorted = DrawingColorsController::sortInventoryColor(list);
    // The first five keys are the ones with hue 0: red, grey, black, white and -1, in the order
    // they were given. The others follow by rising hue, from orange (16744448) to magenta
    // (16711935). An unstable sort could shuffle the five.
    EXPECT_EQ(keysOf(sorted), (Keys{"16711680", "8421504", "0", "16777215", "-1", "16744448", "16776960", "65280",
                                  "65535", "255", "16711935"}));
    for (const auto& c : cases) {
        for (const CSMInventoryItemVO& item : sorted) {
            if (item.productKey == std::to_string(c.hex)) {
                // The sort also fills in each returned item's hsv, with the hue in degrees at
                // index 0.
                EXPECT_NEAR(item.hsv[0], c.hue, 1e-5) << c.hex;
            }
        }
    }
}

} // namespace
