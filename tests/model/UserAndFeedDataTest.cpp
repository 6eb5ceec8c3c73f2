/*
 * Checks how user and feed items are filled from JSON. A user is plain data plus a default image
 * derived from the id. A feed item also fetches its track through the bridge while the JSON is
 * read, so the host's answer must be registered first. Several tests process two answers with one
 * object, because some fields are emptied when their member is missing and others keep their
 * previous value.
 */
#include "model/FeedData.h"
#include "model/UserData.h"

#include "framework/FileManager.h"
#include "support/RecordingBridge.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(UserDataTest, ReadsTheUserAndPicksADefaultImage)
{
    UserData user;
    user.processJSON(R"({"displayName": "Ann", "userId": "123457", "displayImageUrl": "https://x/a.png",
                         "gameLocale": "de_de"})");
    EXPECT_EQ(user.displayName, "Ann");
    EXPECT_EQ(user.userId, "123457");
    EXPECT_EQ(user.displayImageUrl, "https://x/a.png");
    EXPECT_EQ(user.gameLocale, "de_de");
    EXPECT_EQ(user.defaultImage, "UIAtlas/Profile-Default-2.png");
}

TEST(UserDataTest, TheDefaultImageFollowsTheLeadingDigitsOfTheId)
{
    // The expected numbers are the leading digits of the id modulo 5: 12 gives 2, and no digits
    // give 0. The last id shows that the wrap matters: without it the remainder would be 2, and
    // clamping to the largest 64-bit value would give 0.
    const std::pair<const char*, const char*> cases[] = {
        {"12ab", "UIAtlas/Profile-Default-2.png"},
        {"ab", "UIAtlas/Profile-Default-0.png"},
        {"18446744073709551615", "UIAtlas/Profile-Default-0.png"},
        {"18446744073709551617", "UIAtlas/Profile-Default-1.png"}, // wraps to 1 modulo 2^64
    };
    for (const auto& c : cases) {
        UserData user;
        user.processJSON(std::string(R"({"userId": ")") + c.first + "\"}");
        EXPECT_EQ(user.defaultImage, c.second) << c.first;
    }
}

TEST(UserDataTest, AnEmptyIdKeepsTheImageAndMissingMembersEmptyTheirFields)
{
    UserData user;
    user.processJSON(R"({"displayName": "Ann", "userId": "4"})");
    // The id is a number, not a string, so it reads as empty. The image chosen for "4" then stays,
    // while displayName, which is missing, is emptied.
    user.processJSON(R"({"userId": 5})");
    EXPECT_EQ(user.displayName, "");
    EXPECT_EQ(user.userId, "");
    EXPECT_EQ(user.defaultImage, "UIAtlas/Profile-Default-4.png");
}

// The bridge is declared first, so it exists before the feed and outlives it.
class FeedDataTest : public ::testing::Test {
protected:
    RecordingBridge host;
    FeedData feed;
};

TEST_F(FeedDataTest, ReadsTheItemAndFetchesItsTrack)
{
    const std::vector<unsigned char> track = {7, 8, 9};
    host.answerTrack("feed/xyz", track);
    // The flags arrive as the numbers 1 and 0, but isLikedByMe as text. Of the two senders the
    // first becomes fromUserId.
    feed.processJSON(R"({"appId": "a1", "feedName": "public", "userId": "1002", "type": 1, "imageUrl": "https://i",
                         "allowComments": 1, "isPrivate": 0, "totalLikes": 5, "numComments": 2,
                         "isLikedByMe": "1", "meta": {"attachmentUrl": "feed/xyz"}, "fromUserIds": ["1003", "1"]})");
    EXPECT_EQ(feed.appId, "a1");
    EXPECT_EQ(feed.feedName, "public");
    EXPECT_EQ(feed.userId, "1002");
    EXPECT_EQ(feed.type, 1);
    EXPECT_EQ(feed.imageUrl, "https://i");
    EXPECT_TRUE(feed.allowComments);
    EXPECT_FALSE(feed.isPrivate);
    EXPECT_EQ(feed.totalLikes, 5);
    EXPECT_EQ(feed.numComments, 2);
    EXPECT_TRUE(feed.isLikedByMe);
    EXPECT_EQ(feed.attachmentUrl, "feed/xyz");
    EXPECT_EQ(feed.track, track);
    EXPECT_EQ(feed.fromUserId, "1003");
}

TEST_F(FeedDataTest, LikedOnlyByTheText1)
{
    // The string "1" is the one form that counts; the number 1 and true do not.
    const std::pair<const char*, bool> cases[] = {{"\"1\"", true}, {"1", false}, {"true", false}, {"\"yes\"", false}};
    for (const auto& c : cases) {
        feed.processJSON(std::string(R"({"isLikedByMe": )") + c.first + "}");
        EXPECT_EQ(feed.isLikedByMe, c.second) << c.first;
    }
}

TEST_F(FeedDataTest, WithoutMetaOrSendersThePreviousValuesStay)
{
    host.answerTrack("feed/a", {1});
    feed.processJSON(R"({"meta": {"attachmentUrl": "feed/a"}, "fromUserIds": ["9"]})");
    // There is no meta object and the sender list is empty, so attachment, track and sender stay
    // as they were. An empty list thus counts the same as a missing one. The like count is clamped
    // to 32 bits.
    feed.processJSON(R"({"fromUserIds": [], "totalLikes": 1e40})");
    EXPECT_EQ(feed.attachmentUrl, "feed/a");
    EXPECT_EQ(feed.track, std::vector<unsigned char>{1});
    EXPECT_EQ(feed.fromUserId, "9");
    EXPECT_EQ(feed.totalLikes, 2147483647);

    // Once a new attachment is named, a failed fetch must empty the track, or the item would show
    // the previous drawing.
    feed.processJSON(R"({"meta": {"attachmentUrl": "feed/missing"}})");
    EXPECT_TRUE(feed.track.empty()) << "a track the host cannot give is empty";
}

TEST_F(FeedDataTest, TheTextTestLoadsTheBundledSampleDrawingAndNothingElse)
{
    ScratchDir resources;
    // The zero byte in the middle shows that the file is read to its full length and not as a C
    // string.
    const std::vector<unsigned char> sample = {0x1f, 0x8b, 0, 3, 0xff};
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the model reads it.
    std::ofstream(resources.path("drawing1.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(sample.data()), std::streamsize(sample.size()));
    // The resource root is set on the class, not on an object, and must point to the scratch
    // directory before "test" is processed.
    FileManager::setResourceRoot(resources.prefix());
    feed.appId = "kept";
    feed.processJSON("test");
    EXPECT_EQ(feed.track, sample);
    EXPECT_EQ(feed.appId, "kept") << "the text is not read as JSON";
    EXPECT_EQ(host.count("getTrack"), 0);
}

} // namespace
