/*
 * Fills a feed item from host JSON and, when the item names an attachment, fetches the track from
 * the host within the same call. The flat fields are overwritten by each JSON text, while
 * attachment, track and sender depend on optional members.
 */
#include "model/FeedData.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMJson.h"
#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "framework/FileManager.h"
#include "model/NumberConversion.h"


std::unique_ptr<FeedData> FeedData::create()
{
    return std::make_unique<FeedData>();
}

void FeedData::processJSON(const std::string& text)
{
    if (text == "test") {
        std::string path;
        // Fills path, which loadFile then reads into track; the other fields keep their values on
        // this branch.
        FileManager::getFileFullPath("drawing1.bin", FileManager::RESOURCE, path);
        FileManager::loadFile(path, track);
        return;
    }
    const std::shared_ptr<CSMJsonObject> feed = CSMJson::parseJsonStringWithRootObject(text);
    appId = feed->getString("appId");
    feedName = feed->getString("feedName");
    userId = feed->getString("userId");
    type = saturatingInt32(feed->getNumber("type"));
    imageUrl = feed->getString("imageUrl");
    // Numeric flags are true above 0, so 1 is true while 0 and -1 are false.
    allowComments = feed->getNumber("allowComments") > 0.0;
    isPrivate = feed->getNumber("isPrivate") > 0.0;
    totalLikes = saturatingInt32(feed->getNumber("totalLikes"));
    numComments = saturatingInt32(feed->getNumber("numComments"));
    isLikedByMe = feed->getString("isLikedByMe") == "1";

    if (const std::shared_ptr<CSMJsonObject> meta = feed->getObject("meta")) {
        attachmentUrl = meta->getString("attachmentUrl");
        if (!attachmentUrl.empty()) {
            try {
                track = CSMBridgeGameToApp::getBridge()->getTrack(attachmentUrl);
            } catch (...) {
                // A failed request must not end the reading of the item, and clearing keeps an
                // earlier drawing's track from standing beside the new URL.
                track.clear();
            }
        }
    }
    const std::shared_ptr<CSMJsonArray> from = feed->getArray("fromUserIds");
    // Only the first sender is kept; the size is tested because the list may be empty.
    if (from && from->size() > 0) {
        fromUserId = from->getString(0);
    }
}
