#include "gameboard/TileRackModel.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "model/Model.h"
#include "model/NumberConversion.h"
#include "words/WordListModel.h"

#include <utf8.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

std::unique_ptr<TileRackModel> TileRackModel::create()
{
    return std::make_unique<TileRackModel>();
}

TileRackModel* TileRackModel::shared()
{
    return Model::sharedModel()->get<TileRackModel>(Model::SLOT_TILE_RACK);
}

bool TileRackModel::isPlayableWord(const std::string& word)
{
    if (word.empty() || !utf8::is_valid(word.begin(), word.end())) {
        return false;
    }
    return utf8::distance(word.begin(), word.end()) <= kRackSize;
}

std::vector<std::string> TileRackModel::generateLetterPool(const std::string& word, int rackSize,
                                                           const std::string& locale)
{
    std::vector<std::string> pool;
    tiles.clear();
    if (!isPlayableWord(word) || static_cast<int>(utf8::distance(word.begin(), word.end())) > rackSize) {
        return pool;
    }
    WordListModel::getDiscreteLettersFromUTF8String(pool, word);
    std::vector<std::string> alphabet;
    WordListModel::loadAlphabetForLocale(alphabet, locale);
    if (!alphabet.empty()) {
        srand48(std::time(nullptr));
        while (static_cast<int>(pool.size()) < rackSize) {
            pool.push_back(alphabet[static_cast<unsigned long>(lrand48()) % alphabet.size()]);
        }
    }
    // std::string compares as unsigned bytes: capitals first, multi-byte letters last.
    std::sort(pool.begin(), pool.end());
    for (const std::string& letter : pool) {
        tiles += letter;
    }
    return pool;
}

void TileRackModel::fetchStarRevealCost()
{
    starRevealProducts.clear();
    const std::string answer =
        CSMBridgeGameToApp::getBridge()->getShopProducts(-1, kRevealProductCategory, false);
    const std::shared_ptr<CSMJsonArray> products = CSMJson::parseJsonStringWithRootArray(answer);
    if (!products) {
        return;
    }
    for (std::size_t i = 0; i < products->size(); ++i) {
        const std::shared_ptr<CSMJsonObject> product = products->getObject(i);
        if (!product) {
            continue;
        }
        RevealProduct reveal;
        reveal.key = product->getString("key");
        if (const std::shared_ptr<CSMJsonObject> price = product->getObject("acquirePrice")) {
            reveal.hardPrice = saturatingInt32(price->getNumber("hard"));
        }
        starRevealProducts[saturatingInt32(product->getNumber("order"))] = reveal;
    }
}

const TileRackModel::RevealProduct* TileRackModel::findRevealProduct(int32_t n) const
{
    if (starRevealProducts.empty()) {
        return nullptr;
    }
    const auto found = starRevealProducts.find(n);
    return found != starRevealProducts.end() ? &found->second : &starRevealProducts.rbegin()->second;
}

std::string TileRackModel::getStarRevealKey(int32_t n) const
{
    const RevealProduct* product = findRevealProduct(n);
    return product ? product->key : std::string();
}

int32_t TileRackModel::getStarRevealPrice(int32_t n) const
{
    const RevealProduct* product = findRevealProduct(n);
    return product ? product->hardPrice : 0;
}

int32_t TileRackModel::getStarRevealPriceForKey(const std::string& key) const
{
    for (const auto& entry : starRevealProducts) {
        if (entry.second.key == key) {
            return entry.second.hardPrice;
        }
    }
    return 0;
}
