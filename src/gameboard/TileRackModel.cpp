/*
 * Deals the letters a guess is built from and prices the paid reveals. generateLetterPool
 * completes the word with random letters and keeps the same letters joined in tiles. The price
 * methods read a map that fetchStarRevealCost fills, so until that has run they answer with 0 or
 * an empty key.
 */
#include "gameboard/TileRackModel.h"

#include "model/CSMShopModel.h"
#include "model/Model.h"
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
    // Validity is tested first because utf8::distance throws on malformed text.
    if (word.empty() || !utf8::is_valid(word.begin(), word.end())) {
        return false;
    }
    return utf8::distance(word.begin(), word.end()) <= kRackSize;
}

std::vector<std::string> TileRackModel::generateLetterPool(const std::string& word, int rackSize,
                                                           const std::string& locale)
{
    std::vector<std::string> pool;
    // Cleared before the check, so a refused word does not leave the letters of an earlier deal
    // behind.
    tiles.clear();
    if (!isPlayableWord(word) || static_cast<int>(utf8::distance(word.begin(), word.end())) > rackSize) {
        return pool;
    }
    WordListModel::getDiscreteLettersFromUTF8String(pool, word);
    std::vector<std::string> alphabet;
    WordListModel::loadAlphabetForLocale(alphabet, locale);
    // Without an alphabet the pool stays at the word's own letters and the modulo by zero is
    // avoided. Otherwise "CAT" on a rack of 13 gets ten fillers.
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
    // Cleared before the shop is looked up, so no old prices remain when there is none.
    starRevealProducts.clear();
    CSMShopModel* shop = Model::sharedModel()->get<CSMShopModel>(Model::SLOT_SHOP);
    if (!shop) {
        return;
    }
    for (const CSMShopProductVO& product : shop->getShopProducts(-1, kRevealProductCategory, false)) {
        // Of two products with the same order, the later one in the list stays.
        starRevealProducts[product.order] = product;
    }
}

const CSMShopProductVO* TileRackModel::findRevealProduct(int32_t n) const
{
    if (starRevealProducts.empty()) {
        return nullptr;
    }
    const auto found = starRevealProducts.find(n);
    // With orders 1 to 3 stored, n = 5 gets order 3, and so does n = 0. The pointer leads into the
    // map and ends with the next fetch.
    return found != starRevealProducts.end() ? &found->second : &starRevealProducts.rbegin()->second;
}

std::string TileRackModel::getStarRevealKey(int32_t n) const
{
    const CSMShopProductVO* product = findRevealProduct(n);
    return product ? product->productKey : std::string();
}

int32_t TileRackModel::getStarRevealPrice(int32_t n) const
{
    const CSMShopProductVO* product = findRevealProduct(n);
    return product ? product->acquirePriceHard : 0;
}

int32_t TileRackModel::getStarRevealPriceForKey(const std::string& key) const
{
    for (const auto& entry : starRevealProducts) {
        if (entry.second.productKey == key) {
            return entry.second.acquirePriceHard;
        }
    }
    return 0;
}
