/*
 * Replaces the state of the daily guess with one host answer. The reset includes the session's own
 * counters, so loading again also restarts drawingIndex and correctCount.
 */
#include "model/DailyGuessData.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "model/NumberConversion.h"

#include <cmath>

std::unique_ptr<DailyGuessData> DailyGuessData::create()
{
    return std::make_unique<DailyGuessData>();
}

void DailyGuessData::processJSON(const std::string& text)
{
    resetDailyData();
    timestamp = 0;
    drawingCount = 0;
    correctCount = 0;
    drawingIndex = 0;
    word.clear();
    displayWord.clear();
    title.clear();
    drawingUrls.clear();
    const std::shared_ptr<CSMJsonObject> json = CSMJson::parseJsonStringWithRootObject(text);
    streak = saturatingInt32(json->getNumber("streak"));
    const double moment = json->getNumber("timestamp");
    // Drops the fraction, so 1500.9 becomes 1500; NaN and infinities become 0.
    timestamp = std::isfinite(moment) ? std::trunc(moment) : 0;
    title = json->getString("title");
    readSponsor(*json);
    word = json->getString("word");
    displayWord = json->getString("displayWord");
    if (const std::shared_ptr<CSMJsonArray> urls = json->getArray("drawingUrls")) {
        for (std::size_t i = 0; i < urls->size(); ++i) {
            drawingUrls.push_back(urls->getString(i));
        }
        // Derived from the list just read, so the count matches drawingUrls after each load. An
        // empty list gives 0 and still fetches the rewards.
        drawingCount = saturatingInt32(double(drawingUrls.size()));
        fetchRewardAmounts();
    }
}
