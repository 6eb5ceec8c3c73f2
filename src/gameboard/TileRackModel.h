// gameboard/TileRackModel.h
#pragma once

// The letters of the guessing rack and the prices of the paid letter reveal (registry slot 8).
//
// The word comes from the other player's drawing, so it is checked before a tile is dealt: only
// a playable word (valid UTF-8, 1 to kRackSize characters) gets a letter pool; any other word
// gets none and leaves `tiles` empty. A pool holds the word's letters and random filler letters
// of the locale's alphabet up to the rack size, sorted byte-wise. The fillers come from the C
// library's generator reseeded from the clock: they differ from turn to turn and are not shared
// between devices; the guessing track carries the dealt rack ("tiles") instead.
//
// Reveal prices are the shop model's letter-reveal products (category 100) by their "order": the n-th
// reveal of a turn costs the product of order n, or the one of the largest order when there is
// none for n; with no products it is free and has no key.

#include "model/AbstractModel.h"
#include "model/CSMShopProductVO.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TileRackModel : public AbstractModel {
public:
    // The places of the rack below the answer slots, and so the longest word a rack can take.
    static constexpr int kRackSize = 13;
    static constexpr int kRevealProductCategory = 100;

    static std::unique_ptr<TileRackModel> create();
    // The model in the registry's slot, or null when there is none.
    static TileRackModel* shared();

    // True for a word the rack can deal: valid UTF-8 of 1 to kRackSize characters.
    static bool isPlayableWord(const std::string& word);

    // The rack's letters (one UTF-8 character each) for `word`; also stored as `tiles`. Empty
    // for a word that is not playable or longer than `rackSize`.
    std::vector<std::string> generateLetterPool(const std::string& word, int rackSize, const std::string& locale);
    const std::string& getTiles() const { return tiles; }

    // Reads the reveal products again from the shop.
    void fetchStarRevealCost();
    std::string getStarRevealKey(int32_t n) const;
    // The hard-currency price of the n-th reveal of a turn.
    int32_t getStarRevealPrice(int32_t n) const;
    // The hard-currency price of the reveal product `key`; 0 for a key that is none of them.
    int32_t getStarRevealPriceForKey(const std::string& key) const;

private:
    // The product stored under n, else the one of the largest order; null when there is none.
    const CSMShopProductVO* findRevealProduct(int32_t n) const;

    std::string tiles;
    std::map<int32_t, CSMShopProductVO> starRevealProducts;
};
