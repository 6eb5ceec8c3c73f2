/*
 * Fills a queued drawing from JSON and answers with its fixed reward. The reading sits in
 * readQueuedGuess, which takes a parsed object, so that a subclass can parse once and read its own
 * keys from the same object.
 */
#include "model/QueuedGuessData.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "model/NumberConversion.h"

std::unique_ptr<QueuedGuessData> QueuedGuessData::create()
{
    return std::make_unique<QueuedGuessData>();
}

DailyData::Reward QueuedGuessData::getCurrentRewardAmount() const
{
    // Reflects the last text read; an empty kind with amount 0 means no reward.
    return {rewardKind, rewardAmount};
}

void QueuedGuessData::processJSON(const std::string& text)
{
    readQueuedGuess(*CSMJson::parseJsonStringWithRootObject(text));
}

void QueuedGuessData::readQueuedGuess(const CSMJsonObject& json)
{
    resetDailyData();
    drawingUrls.clear();
    rewardKind.clear();
    rewardAmount = 0;
    word = json.getString("word");
    displayWord = json.getString("displayWord");
    title = json.getString("title");
    index = saturatingInt32(json.getNumber("index"));
    if (const std::shared_ptr<CSMJsonArray> urls = json.getArray("drawingUrls")) {
        for (std::size_t i = 0; i < urls->size(); ++i) {
            drawingUrls.push_back(urls->getString(i));
        }
    }
    if (const std::shared_ptr<CSMJsonObject> reward = json.getObject("reward")) {
        const int32_t soft = saturatingInt32(reward->getNumber("soft"));
        const int32_t hard = saturatingInt32(reward->getNumber("hard"));
        // Soft wins when both are given: soft 5 and hard 2 pay 5 soft. The test follows
        // truncation, so soft 0.5 counts as 0 and hard is tried.
        if (soft > 0) {
            rewardKind = "soft";
            rewardAmount = soft;
        } else if (hard > 0) {
            rewardKind = "hard";
            rewardAmount = hard;
        }
    }
}
