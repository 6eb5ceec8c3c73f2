// model/CSMShopModel.h
#pragma once

#include "model/AbstractModel.h"
#include "model/CSMShopProductVO.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// The host's catalogue as the game reads it: lists of products by (type, category), the inks of
// an ink pack and the tools. Promises:
// - an answer is kept for the life of the model only when it reads as a JSON array holding at
//   least one element; a failed, malformed or empty answer is asked for again the next time;
// - a product is read from JSON the first time its key is seen and copied from then on, so a
//   later answer changes which products a list holds and their order, never a product's data;
// - no answer of the host, however malformed, raises.
class CSMShopModel : public AbstractModel {
public:
    static std::unique_ptr<CSMShopModel> create();

    // The products of `type` in `category` (-1: any), in the host's order, duplicates kept.
    std::vector<CSMShopProductVO> getShopProducts(int type, int category, bool flag);
    // The products of a catalogue answer: the objects of a JSON array, in order.
    std::vector<CSMShopProductVO> parseProducts(const std::string& text);
    std::vector<CSMShopProductVO> getInksForPack(const std::string& packKey);
    // The tool products (type 5, any category), asked for until the host names some.
    std::vector<CSMShopProductVO> getTools();

    // The first product of `products` whose categoryId is `category`; a product that is not set
    // when none has it (a catalogue without the tool of a category must not end the game).
    static CSMShopProductVO getShopProductByCategoryId(int category, const std::vector<CSMShopProductVO>& products);

private:
    template <class Ask>
    std::vector<CSMShopProductVO> productsFor(const std::string& textKey, Ask ask);

    std::vector<CSMShopProductVO> tools;
    std::map<std::string, CSMShopProductVO> productCache;
    std::map<std::string, std::string> textCache;
};
