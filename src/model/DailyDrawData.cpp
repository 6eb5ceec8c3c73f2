#include "model/DailyDrawData.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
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
    const std::shared_ptr<CSMJsonArray> products = CSMJson::parseJsonStringWithRootArray(
        CSMBridgeGameToApp::getBridge()->getShopProducts(-1, kDailyDrawRewardCategory, false));
    for (std::size_t i = 0; i < products->size(); ++i) {
        const std::shared_ptr<CSMJsonObject> product = products->getObject(i);
        if (!product) {
            continue;
        }
        const std::shared_ptr<CSMJsonObject> pays = product->getObject("acquireReward");
        Reward reward;
        if (pays) {
            const int32_t soft = saturatingInt32(pays->getNumber("soft"));
            const int32_t hard = saturatingInt32(pays->getNumber("hard"));
            if (soft > 0) {
                reward = {"soft", soft};
            } else if (hard > 0) {
                reward = {"hard", hard};
            }
        }
        rewards[saturatingInt32(product->getNumber("order"))] = reward;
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
