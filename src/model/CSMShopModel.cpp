/*
 * Answers catalogue questions from two caches: textCache holds the host's raw answer per question,
 * productCache the parsed product per key. getShopProducts and getInksForPack each hand
 * productsFor a text key and a way to ask the host. A stored text is parsed again on every call,
 * but products already known are copied instead of read.
 */
#include "model/CSMShopModel.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "bridge/PXBridgeGameToApp.h"
#include "framework/JsonDom.h"

namespace {

// Whether a host answer is a JSON array with at least one element: the answers worth keeping.
bool readsAsFilledJsonArray(const std::string& text)
{
    try {
        jsondom::Root root;
        root.parse(text);
        const jsondom::Value* value = root.getFirstChild();
        return value && value->getType() == jsondom::Value::TypeArray && value->getChildCount() > 0;
    } catch (const jsondom::JsonError&) {
        // Text that does not parse only counts as not worth storing; productsFor still hands it to
        // parseProducts.
        return false;
    }
}

} // namespace

std::unique_ptr<CSMShopModel> CSMShopModel::create()
{
    return std::make_unique<CSMShopModel>();
}

// The question comes as a callable so that the host is asked only after the lookup in textCache
// has missed.
template <class Ask>
std::vector<CSMShopProductVO> CSMShopModel::productsFor(const std::string& textKey, Ask ask)
{
    const auto cached = textCache.find(textKey);
    if (cached != textCache.end()) {
        return parseProducts(cached->second);
    }
    const std::string text = ask();
    if (readsAsFilledJsonArray(text)) {
        textCache[textKey] = text;
    }
    return parseProducts(text);
}

std::vector<CSMShopProductVO> CSMShopModel::getShopProducts(int type, int category, bool flag)
{
    // Type 5, category -1 and flag false give the key "5--1-0".
    const std::string key = std::to_string(type) + "-" + std::to_string(category) + "-" + (flag ? "1" : "0");
    // Capturing by reference works because productsFor calls the lambda before it returns and does
    // not store it.
    return productsFor(key, [&] { return CSMBridgeGameToApp::getBridge()->getShopProducts(type, category, flag); });
}

std::vector<CSMShopProductVO> CSMShopModel::getInksForPack(const std::string& packKey)
{
    return productsFor(packKey, [&] { return PXBridgeGameToApp::getBridge()->getInksForPack(packKey); });
}

std::vector<CSMShopProductVO> CSMShopModel::parseProducts(const std::string& text)
{
    return readShopItems(text, "key", productCache);
}

std::vector<CSMShopProductVO> CSMShopModel::getTools()
{
    if (tools.empty()) {
        tools = getShopProducts(5, -1, false);
    }
    return tools;
}

CSMShopProductVO CSMShopModel::getShopProductByCategoryId(int category, const std::vector<CSMShopProductVO>& products)
{
    for (const CSMShopProductVO& product : products) {
        if (product.categoryId == category) {
            return product;
        }
    }
    return CSMShopProductVO();
}
