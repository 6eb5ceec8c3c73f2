/*
 * Loads the daily drawing from one host answer: everything is reset before parsing, so nothing of
 * the previous day survives.
 */
#include "model/DailyDrawData.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonObject.h"
#include "model/NumberConversion.h"

std::unique_ptr<DailyDrawData> DailyDrawData::create()
{
    return std::make_unique<DailyDrawData>();
}

void DailyDrawData::processJSON(const std::string& text)
{
    resetDailyData();
    word.clear();
    body.clear();
    const std::shared_ptr<CSMJsonObject> json = CSMJson::parseJsonStringWithRootObject(text);
    readSponsor(*json);
    word = json->getString("word");
    body = json->getString("body");
    // Without this member streak stays 0 and the reward table empty, so the reward questions
    // answer an empty Reward.
    if (json->getIsValidKey("streak")) {
        streak = saturatingInt32(json->getNumber("streak"));
        fetchRewardAmounts();
    }
}
