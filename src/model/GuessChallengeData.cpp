/*
 * Reads one challenge round from JSON text on top of the queued-guess fields it inherits.
 * processJSON first lets readQueuedGuess fill the inherited part, then puts its own fields back to
 * their defaults and fills them only when the root has a named member. A reused object therefore
 * keeps none of its own fields from the round before.
 */
#include "model/GuessChallengeData.h"

#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "model/NumberConversion.h"

#include <algorithm>

std::unique_ptr<GuessChallengeData> GuessChallengeData::create()
{
    return std::make_unique<GuessChallengeData>();
}

std::string GuessChallengeData::getGuessTypeString(int type)
{
    switch (type) {
    case GUESS_TYPE_STREAK: return "streak";
    case GUESS_TYPE_COUNTDOWN: return "countdown";
    // The fallback differs from processJSON, where an unknown text keeps the streak kind.
    default: return "stopwatch";
    }
}

void GuessChallengeData::processJSON(const std::string& text)
{
    const std::shared_ptr<CSMJsonObject> json = CSMJson::parseJsonStringWithRootObject(text);
    readQueuedGuess(*json);
    userName.clear();
    assetId.clear();
    timeConstraint = 0;
    challengeStreak = 0;
    guessType = GUESS_TYPE_STREAK;
    friends.clear();
    nextWordAvailable = false;
    firstRound = false;
    // An array reads as elements under the empty key: only named members make an answer.
    const CSMJsonObject::Values& members = json->getValues();
    if (std::none_of(members.begin(), members.end(), [](const CSMJsonObject::Entry& e) { return !e.first.empty(); })) {
        // Leaving here keeps firstRound false, which tells an empty answer from a real round.
        return;
    }
    if (const std::shared_ptr<CSMJsonArray> list = json->getArray("friends")) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::shared_ptr<CSMJsonObject> entry = list->getObject(i);
            // Elements without an object are skipped, so friends can be shorter than the list; the
            // rest keep their order.
            if (entry) {
                friends.push_back({entry->getString("name"), saturatingInt32(entry->getNumber("score"))});
            }
        }
    }
    const std::string type = json->getString("guessType");
    if (type == "streak") {
        guessType = GUESS_TYPE_STREAK;
    } else if (type == "countdown") {
        guessType = GUESS_TYPE_COUNTDOWN;
    } else if (type == "stopwatch") {
        guessType = GUESS_TYPE_STOPWATCH;
    }
    userName = json->getString("userName");
    assetId = json->getString("assetID");
    // A fraction is cut off: 2500.9 becomes 2500.
    timeConstraint = saturatingInt32(json->getNumber("timeConstraint"));
    challengeStreak = saturatingInt32(json->getNumber("streak"));
    nextWordAvailable = json->getBool("nextWordAvailable");
    firstRound = true;
}
