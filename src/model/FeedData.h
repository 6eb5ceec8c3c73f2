// model/FeedData.h
#pragma once

#include "model/AbstractModel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A drawing of the public feed, as the host's feed JSON describes it, with its track.
class FeedData : public AbstractModel {
public:
    static std::unique_ptr<FeedData> create();

    // Reads the feed item; without "meta" the attachment and track stay, without "fromUserIds"
    // the sender stays. The text test loads the bundled sample drawing instead.
    void processJSON(const std::string& text);

    std::string feedKey;
    std::vector<unsigned char> track;
    std::string attachmentUrl;
    std::string appId;
    std::string feedName;
    std::string userId;
    int32_t type = 0;
    std::string imageUrl;
    bool allowComments = false;
    bool isPrivate = false;
    int32_t totalLikes = 0;
    int32_t numComments = 0;
    bool isLikedByMe = false;
    std::string fromUserId;
};
