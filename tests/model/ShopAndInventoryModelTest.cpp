// The shop and inventory models read the host's catalogue and inventory answers, keep what is
// worth keeping and never fail on a bad answer.
#include "model/CSMInventoryModel.h"
#include "model/CSMShopModel.h"
#include "model/DrawingToolVO.h"

#include "support/FileContents.h"
#include "support/RecordingBridge.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Reduces a list to its keys, so that one comparison covers order, length and duplicates.
std::vector<std::string> keysOf(const std::vector<CSMShopProductVO>& products)
{
    std::vector<std::string> keys;
    for (const CSMShopProductVO& product : products) {
        keys.push_back(product.productKey);
    }
    return keys;
}

TEST(CSMShopProductVOTest, ReadsEveryMemberAndKeepsDefaultsForMissingOnes)
{
    CSMShopModel shop;
    const std::vector<CSMShopProductVO> products = shop.parseProducts(R"([
        {"key":"pack_a","name":"A","quantity":2,"color":"#FF8000","hexColor":16744448,"inkType":"solid",
         "toolId":3,"visualId":"brush_chalk","assetKey":"k","assetSmall":"s","assetLarge":"l",
         "assetDefaultSmall":"d","assetSmallOverlay":"so","assetLargeOverlay":"lo","typeId":7,"categoryId":10,
         "instanceType":1,"quantityLimit":4,"hidden":1,"order":-2,"acquirePrice":{"soft":5,"hard":3},
         "acquireReward":{"soft":10,"hard":1},"meta":{"modes":["game","freedraw_pixel"]}},
        {"key":"bare"},
        {"name":"keyless"},
        "not an object",
        {"key":"odd","color":7,"name":false,"hexColor":"#123456","meta":{}}])");
    // The array has five elements, but the plain string is skipped. The object without a key still
    // counts, which puts "odd" at index 3.
    ASSERT_EQ(products.size(), 4u);
    const CSMShopProductVO& full = products[0];
    EXPECT_EQ(full.productKey, "pack_a");
    EXPECT_EQ(full.name, "A");
    EXPECT_EQ(full.quantity, 2);
    EXPECT_EQ(full.color, "#FF8000");
    // 16744448 in the JSON is 0xFF8000, the same colour as the text in color. The two members are
    // read independently of each other.
    EXPECT_EQ(full.hexColor, 0xFF8000);
    EXPECT_EQ(full.inkType, "solid");
    EXPECT_EQ(full.toolId, 3);
    EXPECT_EQ(full.visualId, "brush_chalk");
    // The six values differ, so joining them in a fixed order catches a missing asset or two that
    // were swapped.
    EXPECT_EQ(full.assetKey + full.assetSmall + full.assetLarge + full.assetDefaultSmall + full.assetSmallOverlay
            + full.assetLargeOverlay,
        "ksldsolo");
    EXPECT_EQ(full.typeId, 7);
    EXPECT_EQ(full.categoryId, 10);
    EXPECT_EQ(full.instanceType, 1);
    EXPECT_EQ(full.quantityLimit, 4);
    EXPECT_EQ(full.hidden, 1);
    EXPECT_EQ(full.order, -2);
    EXPECT_EQ(full.acquirePriceSoft, 5);
    EXPECT_EQ(full.acquirePriceHard, 3);
    EXPECT_EQ(full.acquireRewardSoft, 10);
    EXPECT_EQ(full.acquireRewardHard, 1);
    EXPECT_EQ(full.modes, (std::vector<std::string>{"game", "freedraw_pixel"}));
    EXPECT_TRUE(full.isSet());
    EXPECT_TRUE(full.hasColor());

    const CSMShopProductVO& bare = products[1];
    // A missing text reads as the word "empty", not as an empty string, and code that tests for
    // absence has to compare with that word.
    EXPECT_EQ(bare.name, "empty");
    EXPECT_EQ(bare.color, "empty");
    // -1 marks a missing colour number, since 0 is a valid one. Other missing numbers, such as
    // toolId, read as 0.
    EXPECT_EQ(bare.hexColor, -1);
    EXPECT_EQ(bare.visualId, "empty");
    EXPECT_EQ(bare.assetDefaultSmall, "empty");
    EXPECT_EQ(bare.toolId, 0);
    EXPECT_EQ(bare.acquirePriceHard, 0);
    EXPECT_TRUE(bare.modes.empty());
    EXPECT_FALSE(bare.hasColor());

    // Without a key a product stands for nothing.
    EXPECT_FALSE(products[2].isSet());

    // Members of the wrong kind read as the facade's defaults, not as the missing-member ones.
    const CSMShopProductVO& odd = products[3];
    EXPECT_EQ(odd.color, "");
    EXPECT_FALSE(odd.hasColor());
    EXPECT_EQ(odd.name, "");
    // A hexColor of the wrong kind gives 0, which looks the same as a real 0; -1 is kept for a
    // missing member.
    EXPECT_EQ(odd.hexColor, 0);
}

TEST(CSMShopProductVOTest, HostNumbersSaturateInto32Bits)
{
    CSMShopModel shop;
    // 3.9 and -3.9 lose their fraction toward zero, and 1e12 stops at the 32-bit limit. 1e400 is
    // too large even for a double, and the size check shows that it does not cost the product.
    const std::vector<CSMShopProductVO> products = shop.parseProducts(
        R"([{"key":"a","hexColor":1e12,"order":-1e12,"toolId":3.9,"quantity":-3.9,"acquirePrice":{"hard":1e400}}])");
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].hexColor, INT_MAX);
    EXPECT_EQ(products[0].order, INT_MIN);
    EXPECT_EQ(products[0].toolId, 3);
    EXPECT_EQ(products[0].quantity, -3);
}

// Products are remembered by key. The second answer decides which keys are listed and in what
// order, duplicates included, but "a" keeps the name from its first reading.
TEST(CSMShopModelTest, AProductIsReadOnceAndLaterAnswersOnlyReorderTheList)
{
    RecordingBridge host;
    CSMShopModel shop;
    // The bridge gets the call's arguments as text, in the order of the call: type 7, category 10
    // and the flag.
    host.answer("getShopProducts", {"7", "10", "false"}, R"([{"key":"a","name":"First"},{"key":"b"}])");
    EXPECT_EQ(keysOf(shop.getShopProducts(7, 10, false)), (std::vector<std::string>{"a", "b"}));
    host.answer("getShopProducts", {"7", "20", "false"}, R"([{"key":"b"},{"key":"a","name":"Changed"},{"key":"a"}])");
    // Category 20 has not been asked for before, so this call reaches the host instead of
    // returning the remembered list for category 10.
    const std::vector<CSMShopProductVO> again = shop.getShopProducts(7, 20, false);
    EXPECT_EQ(keysOf(again), (std::vector<std::string>{"b", "a", "a"}));
    EXPECT_EQ(again[1].name, "First");
}

TEST(CSMShopModelTest, KeepsOnlyAnswersThatReadAsAFilledArray)
{
    // Each answer is asked for; only a filled array stops the next question.
    const struct {
        const char* answer;
        size_t products;
        bool kept;
    } cases[] = {
        {"", 0, false},
        {"not json", 0, false},
        {"[]", 0, false},
        {R"({"key":"a"})", 0, false},
        {R"([{"key":"a"})", 0, false},
        {R"([{"key":"a"}])", 1, true},
    };
    for (const auto& c : cases) {
        // A new host and shop for each case, so that neither the call count nor a remembered list
        // carries over.
        RecordingBridge host;
        host.answer("getShopProducts", c.answer);
        CSMShopModel shop;
        // The truncated array gives no products although its first object is complete, so a broken
        // answer is dropped as a whole.
        EXPECT_EQ(shop.getShopProducts(-1, 100, false).size(), c.products) << c.answer;
        host.answer("getShopProducts", R"([{"key":"a"},{"key":"b"}])");
        // The host now offers two products. One product here means that the first list was kept;
        // two mean that the host was asked again, which the call count below confirms.
        EXPECT_EQ(shop.getShopProducts(-1, 100, false).size(), c.kept ? 1u : 2u) << c.answer;
        EXPECT_EQ(host.count("getShopProducts"), c.kept ? 1u : 2u) << c.answer;
    }
}

TEST(CSMShopModelTest, ToolsAreAskedForUntilTheHostNamesSome)
{
    RecordingBridge host;
    CSMShopModel shop;
    // Tools are products of type 5 with category -1. An empty list is not remembered, so the next
    // call asks again.
    host.answer("getShopProducts", {"5", "-1", "false"}, "[]");
    EXPECT_TRUE(shop.getTools().empty());
    host.answer("getShopProducts", {"5", "-1", "false"}, R"([{"key":"tool_pencil","categoryId":10}])");
    EXPECT_EQ(keysOf(shop.getTools()), std::vector<std::string>{"tool_pencil"});
    EXPECT_EQ(keysOf(shop.getTools()), std::vector<std::string>{"tool_pencil"});
    // Three calls to getTools lead to two questions: the first answer was empty, the second was
    // kept, and the third call was served from memory.
    EXPECT_EQ(host.count("getShopProducts"), 2u);
}

TEST(CSMShopModelTest, PackInksComeFromTheGameBridgeKeyedByThePack)
{
    RecordingBridge host;
    CSMShopModel shop;
    host.answer("getInksForPack", {"pack_pastels"}, R"([{"key":"ink_pastel_1"},{"key":"ink_pastel_2"}])");
    EXPECT_EQ(shop.getInksForPack("pack_pastels").size(), 2u);
    EXPECT_EQ(shop.getInksForPack("pack_pastels").size(), 2u);
    EXPECT_TRUE(shop.getInksForPack("empty").empty());
    // Three calls in total, but two questions to the host.
    EXPECT_EQ(host.count("getInksForPack"), 2u);
}

TEST(CSMShopModelTest, ACategoryWithoutAProductGivesOneThatIsNotSet)
{
    CSMShopModel shop;
    const std::vector<CSMShopProductVO> tools
        = shop.parseProducts(R"([{"key":"tool_eraser","categoryId":-1},{"key":"tool_pencil","categoryId":10},
                                 {"key":"tool_other","categoryId":10}])");
    // Two tools share category 10 and the first in the list wins, so the order of the list
    // matters.
    EXPECT_EQ(CSMShopModel::getShopProductByCategoryId(10, tools).productKey, "tool_pencil");
    // -1 is a category like any other here, the eraser's, and does not mean "not found". A failed
    // search shows in isSet being false.
    EXPECT_EQ(CSMShopModel::getShopProductByCategoryId(-1, tools).productKey, "tool_eraser");
    EXPECT_FALSE(CSMShopModel::getShopProductByCategoryId(21, tools).isSet());
    EXPECT_FALSE(CSMShopModel::getShopProductByCategoryId(10, {}).isSet());
}

TEST(CSMInventoryModelTest, ReadsItemsByProductKeyAndAsksTheHostEveryTime)
{
    RecordingBridge host;
    // The inventory question carries the user id, so the host has to know the current user before
    // any items are requested.
    host.answer("getCurrentUserId", "1001");
    // The host receives user, type, category, while getItemsForCategory takes the category first:
    // the call (10, 6) asks with "6", "10".
    host.answer("getInventoryItems", {"1001", "6", "10"},
        R"([{"productKey":"ink_black","key":"ignored","hexColor":0,"guid":"g1","type":"ink","paidQuantity":2},
            {"productKey":"ink_white","color":"#FFFFFF"}])");
    CSMInventoryModel inventory;
    const std::vector<CSMInventoryItemVO> items = inventory.getItemsForCategory(10, 6);
    ASSERT_EQ(items.size(), 2u);
    // Inventory items take their key from productKey; the "key" member that shop products use is
    // ignored here.
    EXPECT_EQ(items[0].productKey, "ink_black");
    // 0 is read as a colour of its own and is not replaced by the default for a missing one.
    EXPECT_EQ(items[0].hexColor, 0);
    EXPECT_EQ(items[0].guid, "g1");
    EXPECT_EQ(items[0].type, "ink");
    EXPECT_EQ(items[0].paidQuantity, 2);
    EXPECT_EQ(items[1].guid, "empty");
    EXPECT_EQ(items[1].color, "#FFFFFF");

    // A changed answer changes the list, not an item already read.
    host.answer("getInventoryItems", {"1001", "6", "10"}, R"([{"productKey":"ink_white","color":"#000000"}])");
    const std::vector<CSMInventoryItemVO> later = inventory.getItemsForCategory(10, 6);
    // The list follows the new answer, so ink_black is gone from it even though its item was read
    // before.
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0].color, "#FFFFFF");
    // Two calls with the same arguments make two questions. Unlike the shop's lists, an inventory
    // list is not reused.
    EXPECT_EQ(host.count("getInventoryItems"), 2u);

    // The eraser's category asks nothing.
    EXPECT_TRUE(inventory.getItemsForCategory(-1, 6).empty());
    EXPECT_EQ(host.count("getInventoryItems"), 2u);

    // getTools asks with type 5 and category -1, so the -1 that getItemsForCategory turns away
    // does reach the host on this path. Broken JSON gives an empty list.
    host.answer("getInventoryItems", {"1001", "5", "-1"}, "{broken");
    EXPECT_TRUE(inventory.getTools().empty());
}

TEST(DrawingToolVOTest, PairsEachProductWithTheFirstItemOfItsKey)
{
    CSMShopModel shop;
    const std::vector<CSMShopProductVO> products
        = shop.parseProducts(R"([{"key":"tool_pencil","categoryId":10},{"key":"tool_scatter","categoryId":31}])");
    RecordingBridge host;
    // Two items for the pencil and none for the scatter tool: the set must still have one entry
    // per product, in product order.
    host.answer("getInventoryItems", R"([{"productKey":"tool_pencil","guid":"first"},{"productKey":"tool_pencil"}])");
    CSMInventoryModel inventory;
    const std::vector<CSMInventoryItemVO> items = inventory.getTools();
    const std::vector<DrawingToolVO> set = DrawingToolVO::createSet(products, items);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(set[0].item.guid, "first");
    // A product that the user does not own stays in the set, paired with an item that is not set.
    EXPECT_FALSE(set[1].item.isSet());
    ASSERT_NE(DrawingToolVO::getToolByKey("tool_scatter", set), nullptr);
    EXPECT_EQ(DrawingToolVO::getToolByKey("tool_scatter", set)->product.categoryId, 31);
    // The lookups return pointers into the set that was passed in, so such a pointer is good only
    // as long as that vector lives and is not changed.
    EXPECT_EQ(DrawingToolVO::getToolByInventoryVO(items[0], set), &set[0]);
    EXPECT_EQ(DrawingToolVO::getToolByKey("tool_unknown", set), nullptr);
}

// The desktop host's fixtures agree: every ink category a screen sets has its tool, and the
// palette's default category has owned inks and a promoted pack whose inks the host can give.
TEST(ShopFixturesTest, TheCatalogueCoversTheCategoriesTheScreensSet)
{
    const std::string root = std::string(QUILL_SOURCE_DIR) + "/host/fixtures/";
    CSMShopModel shop;
    // The file name holds the type and the category, 5 and -1, which are the arguments getTools
    // sends to the host.
    const std::vector<CSMShopProductVO> tools = shop.parseProducts(readTextFile(root + "shop/products/5_-1.json"));
    // -1 is the eraser's category and needs a tool of its own like the ink categories.
    for (int category : {10, 20, 21, -1}) {
        EXPECT_TRUE(CSMShopModel::getShopProductByCategoryId(category, tools).isSet()) << category;
    }
    EXPECT_EQ(CSMShopModel::getShopProductByCategoryId(21, tools).productKey, "tool_pixel");
    EXPECT_FALSE(shop.parseProducts(readTextFile(root + "shop/products/7_10.json")).empty());
    EXPECT_EQ(shop.parseProducts(readTextFile(root + "packs/pack_pastels.json")).size(), 3u);
}

} // namespace
