/*
 * Holds the reward table and the sponsor texts the daily modes build on. fetchRewardAmounts
 * indexes the shop's products by their order; the reward questions then turn streak into a day
 * number, getReward picks a product and rewardOf reduces it to a kind and an amount. The streak is
 * read when the question is asked, so it may change without fetching again.
 */
#include "model/DailyData.h"

#include "framework/CSMJsonObject.h"
#include "model/CSMShopModel.h"
#include "model/Model.h"

#include <limits>

DailyData::Reward DailyData::getCurrentRewardAmount() const
{
    // Widened before the addition, as INT32_MAX + 1 would overflow in 32 bits. A streak of 4 asks
    // for day 5.
    return getReward(int64_t(streak) + 1);
}

DailyData::Reward DailyData::getNextRewardAmount() const
{
    return getReward(int64_t(streak) + 2);
}

void DailyData::fetchRewardAmounts(int type, int category)
{
    // Cleared before the shop is looked up, so a missing shop leaves no rewards instead of old
    // ones.
    rewards.clear();
    CSMShopModel* shop = Model::sharedModel()->get<CSMShopModel>(Model::SLOT_SHOP);
    if (!shop) {
        return;
    }
    for (const CSMShopProductVO& product : shop->getShopProducts(type, category, false)) {
        rewards[product.order] = product;
    }
}

DailyData::Reward DailyData::getReward(int64_t n) const
{
    if (rewards.empty()) {
        return Reward();
    }
    // Tested before the cast below: day 2147483648 does not fit the map's key type and is treated
    // as not found.
    const bool inRange = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    const auto found = inRange ? rewards.find(int32_t(n)) : rewards.end();
    // The map is sorted by order, so its last entry has the largest. With orders 1, 2 and 7, day 2
    // finds its own product and day 5 pays what 7 pays.
    return rewardOf(found != rewards.end() ? found->second : rewards.rbegin()->second);
}

DailyData::Reward DailyData::rewardOf(const CSMShopProductVO& product)
{
    // The kinds are not added up: soft 50 with hard 2 pays only the soft 50.
    if (product.acquireRewardSoft > 0) {
        return {"soft", product.acquireRewardSoft};
    }
    if (product.acquireRewardHard > 0) {
        return {"hard", product.acquireRewardHard};
    }
    return Reward();
}

void DailyData::resetDailyData()
{
    streak = 0;
    sponsorName.clear();
    sponsorImageUrl.clear();
    sponsorButtonLabel.clear();
    sponsorEndTitle.clear();
    sponsorEndText.clear();
    sponsorEndImageUrl.clear();
    rewards.clear();
}

void DailyData::readSponsor(const CSMJsonObject& json)
{
    const std::shared_ptr<CSMJsonObject> sponsor = json.getObject("sponsor");
    // Returning here leaves the texts as they were, so a caller that reloads must reset them
    // first.
    if (!sponsor) {
        return;
    }
    sponsorName = sponsor->getString("name");
    sponsorImageUrl = sponsor->getString("imageUrl");
    sponsorButtonLabel = sponsor->getString("buttonLabel");
    sponsorEndImageUrl = sponsor->getString("endImageUrl");
    sponsorEndText = sponsor->getString("endText");
    sponsorEndTitle = sponsor->getString("endTitle");
}
