#include "model/DailyDrawData.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "model/CSMShopModel.h"
#include "model/Model.h"
#include "model/NumberConversion.h"

namespace {

constexpr int kDailyDrawRewardCategory = 101;

} // namespace

std::unique_ptr<DailyDrawData> DailyDrawData::create()
{
    return std::make_unique<DailyDrawData>();
}

void DailyDrawData::processJSON(const std::string& text)
{
    streak = 0;
    word.clear();
    body.clear();
    const std::shared_ptr<CSMJsonObject> json = CSMJson::parseJsonStringWithRootObject(text);
    streak = saturatingInt32(json->getNumber("streak"));
    word = json->getString("word");
    body = json->getString("body");
    fetchRewardAmounts();
}

void DailyDrawData::fetchRewardAmounts()
{
    rewards.clear();
    CSMShopModel* shop = Model::sharedModel()->get<CSMShopModel>(Model::SLOT_SHOP);
    if (!shop) {
        return;
    }
    for (const CSMShopProductVO& product : shop->getShopProducts(-1, kDailyDrawRewardCategory, false)) {
        Reward reward;
        if (product.acquireRewardSoft > 0) {
            reward = {"soft", product.acquireRewardSoft};
        } else if (product.acquireRewardHard > 0) {
            reward = {"hard", product.acquireRewardHard};
        }
        rewards[product.order] = reward;
    }
}

DailyDrawData::Reward DailyDrawData::getReward(int32_t n) const
{
    const auto found = rewards.find(n);
    if (found != rewards.end()) {
        return found->second;
    }
    return rewards.empty() ? Reward() : rewards.rbegin()->second;
}
