// model/CSMInventoryModel.h
#pragma once

#include "model/AbstractModel.h"
#include "model/CSMInventoryItemVO.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// What the current player owns, as the host's inventory answers say. The inventory is asked for
// on every call (buying changes it); an item is read from JSON the first time its product key is
// seen and copied from then on. A malformed answer reads as an empty list and never raises.
class CSMInventoryModel : public AbstractModel {
public:
    static std::unique_ptr<CSMInventoryModel> create();

    std::vector<CSMInventoryItemVO> getCurrentUserInventoryItems(int type, int category);
    // Nothing for category -1 (the eraser has no inks); note the order of the arguments.
    std::vector<CSMInventoryItemVO> getItemsForCategory(int category, int type);
    std::vector<CSMInventoryItemVO> getTools();

private:
    std::map<std::string, CSMInventoryItemVO> itemCache;
};
