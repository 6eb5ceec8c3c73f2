// model/DailyData.h
#pragma once

// What the daily modes share: the streak of days completed in a row, the texts of a sponsored
// day, and the rewards by streak day, read from the shop model's products of one kind and keyed
// by their "order". A reward is a kind, "soft" or "hard", with an amount above 0, or the empty
// kind with 0 when nothing is paid: a day without its own product pays what the product with
// the largest order pays, and no products at all pay nothing. Streak days are counted in 64
// bits, so the day after INT32_MAX still finds a reward.

#include "model/AbstractModel.h"
#include "model/CSMShopProductVO.h"

#include <cstdint>
#include <map>
#include <string>

class CSMJsonObject;

class DailyData : public AbstractModel {
public:
    struct Reward {
        std::string kind;
        int32_t amount = 0;
    };

    ~DailyData() override = default;

    // The reward of completing today: streak day `streak` + 1.
    virtual Reward getCurrentRewardAmount() const;
    Reward getNextRewardAmount() const;

    // Empties `rewards` and fills it from the shop model's products of `type` in `category`; a
    // later product with the same order replaces the earlier.
    void fetchRewardAmounts(int type, int category);
    // The product stored under `n`, else the one with the largest order, as a reward.
    Reward getReward(int64_t n) const;
    // Soft currency when the product grants any, else hard, else nothing.
    static Reward rewardOf(const CSMShopProductVO& product);

    int32_t streak = 0;
    std::string sponsorName;
    std::string sponsorImageUrl;
    std::string sponsorButtonLabel;
    std::string sponsorEndTitle;
    std::string sponsorEndText;
    std::string sponsorEndImageUrl;
    std::map<int32_t, CSMShopProductVO> rewards;

protected:
    // Every shared field empty or 0.
    void resetDailyData();
    // The six sponsor texts from the "sponsor" object of `json`, when there is one.
    void readSponsor(const CSMJsonObject& json);
};
