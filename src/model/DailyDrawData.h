// model/DailyDrawData.h
#pragma once

// Today's daily drawing (model registry slot 9): the word to draw, its text, how many days in a
// row the player has drawn, and the reward the shop model's daily draw products (kind 101) give for
// the next day. Host JSON of any shape is read without failing: every field is reset first, and
// a text that is not a JSON object leaves them so.

#include "model/AbstractModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class DailyDrawData : public AbstractModel {
public:
    // What completing a day pays: kind "soft" or "hard", or the empty kind and 0 for nothing.
    struct Reward {
        std::string kind;
        int32_t amount = 0;
    };

    static std::unique_ptr<DailyDrawData> create();

    void processJSON(const std::string& text);
    // Reads the rewards by their products' "order" from the host's daily draw products.
    void fetchRewardAmounts();
    // The reward stored under `n`, or else the one with the largest order.
    Reward getReward(int32_t n) const;
    Reward getCurrentRewardAmount() const { return getReward(streak + 1); }

    int32_t streak = 0;
    std::string word;
    std::string body;
    std::map<int32_t, Reward> rewards;
};
