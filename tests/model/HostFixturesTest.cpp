// The match, user and feed models read the desktop host's fixtures as the host serves them.
#include "model/FeedData.h"
#include "model/MatchData.h"
#include "model/UserData.h"

#include "support/FileContents.h"
#include "support/RecordingBridge.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name is relative to host/fixtures under the QUILL_SOURCE_DIR macro, so "users/1002.json"
// ends up as host/fixtures/users/1002.json below that directory.
std::string fixture(const std::string& name)
{
    return readTextFile(std::string(QUILL_SOURCE_DIR) + "/host/fixtures/" + name);
}

// The three numbers are expected positions in match.moves, and -1 means that the model should hold
// no move of that kind.
struct MatchCase {
    const char* id;
    int myDraw;
    int theirDraw;
    int theirGuess;
    const char* gameData;
};

// Compares addresses, not contents, because the model's three move pointers refer to elements that
// match.moves owns. A null pointer gives -1, and so would a pointer to a move outside this match.
int indexOf(const MatchData& match, const MoveData* move)
{
    for (size_t i = 0; i < match.moves.size(); ++i) {
        if (match.moves[i].get() == move) {
            return int(i);
        }
    }
    return -1;
}

// Whether a move is "mine" or "theirs" depends on the current user, so the host must answer with
// 1001 before a match is processed.
TEST(ModelHostFixturesTest, MatchesClassifyTheirMovesAndGiveTheirGameData)
{
    const MatchCase cases[] = {
        {"m100", -1, -1, -1, R"({"lastStreak":1,"currentStreak":1,"playbackSeen":0,"guessComplete":false,"locale":""})"},
        {"m200", 0, 2, 1, R"({"lastStreak":2,"currentStreak":3,"playbackSeen":1,"guessComplete":false,"locale":"en"})"},
        {"m300", 0, 2, 1, R"({"lastStreak":2,"currentStreak":3,"playbackSeen":0,"guessComplete":false,"locale":"en"})"},
        {"m400", -1, 0, -1, R"({"lastStreak":1,"currentStreak":2,"playbackSeen":1,"guessComplete":true,"locale":"en"})"},
        {"m500", -1, -1, -1,
         R"({"lastStreak":1,"currentStreak":1,"playbackSeen":0,"guessComplete":false,"isTutorial":true,"locale":"en"})"},
        {"m600", -1, -1, -1, R"({"lastStreak":1,"currentStreak":1,"playbackSeen":0,"guessComplete":false,"locale":""})"},
    };
    RecordingBridge host;
    host.answer("getCurrentUserId", "1001");
    for (const MatchCase& c : cases) {
        MatchData match;
        // The id is set after reset, because reset empties matchId.
        match.reset();
        match.matchId = c.id;
        match.processMatchJSON(fixture(std::string("matches/") + c.id + ".json"));
        EXPECT_EQ(match.playerIds.front(), "1001") << c.id;
        EXPECT_EQ(indexOf(match, match.myDrawMove), c.myDraw) << c.id;
        EXPECT_EQ(indexOf(match, match.theirDrawMove), c.theirDraw) << c.id;
        // In m200 and m300 the guess sits at index 1, before the drawing at index 2, so the kinds
        // are told apart by the moves themselves and not by position.
        EXPECT_EQ(indexOf(match, match.theirGuessMove), c.theirGuess) << c.id;
        EXPECT_EQ(match.getGameDataJSON(), c.gameData) << c.id;
        // The timestamp is kept as a double. A millisecond count of this size is far below 2^53,
        // so the exact comparison holds.
        EXPECT_EQ(match.modTimestamp, 1734996400000.0) << c.id;
        // The host has no tracks yet: every download fails and leaves its track empty.
        EXPECT_TRUE(match.theirDrawingTrack.empty()) << c.id;
    }
}

TEST(ModelHostFixturesTest, TheGuessMatchNamesItsMovesAndTracks)
{
    RecordingBridge host;
    host.answer("getCurrentUserId", "1001");
    // The answer has to be registered before processMatchJSON, which fetches the tracks while it
    // reads the moves.
    host.answerTrack("att/m200/3", {1, 2, 3});
    MatchData match;
    match.reset();
    match.matchId = "m200";
    match.processMatchJSON(fixture("matches/m200.json"));
    ASSERT_NE(match.theirDrawMove, nullptr);
    EXPECT_EQ(match.theirDrawMove->word, "FLOWERS");
    EXPECT_EQ(match.theirDrawMove->wordId, 10);
    EXPECT_EQ(match.theirDrawMove->moveNum, 3);
    EXPECT_TRUE(match.theirDrawMove->endsTurn);
    EXPECT_EQ(match.theirDrawingAttachment, "att/m200/3");
    EXPECT_EQ(match.theirDrawingTrack, (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_EQ(match.theirGuessAttachment, "att/m200/2");
    EXPECT_EQ(match.myDrawingAttachment, "att/m200/1");
    // The leading 2 is the move count halved and rounded up, so a count of 3 or 4 gives it.
    EXPECT_EQ(match.getUniqueValueForMatch(), 184484996u) << "the CRC-32 of 2m200";
}

TEST(ModelHostFixturesTest, UsersAndTheFeedItem)
{
    UserData opponent;
    opponent.processJSON(fixture("users/1002.json"));
    EXPECT_EQ(opponent.userId, "1002");
    // The escapes are UTF-8: two bytes for each accented letter and four for the emoji. A hex
    // escape swallows every hex digit after it, so the character that follows must not be one, as
    // with the l after \xbc.
    EXPECT_EQ(opponent.displayName, "Zo\xc3\xab M\xc3\xbcller \xf0\x9f\x98\x80");
    EXPECT_EQ(opponent.gameLocale, "de_de");
    EXPECT_EQ(opponent.defaultImage, "UIAtlas/Profile-Default-2.png");

    UserData random;
    random.processJSON(fixture("users/RANDOM.json"));
    EXPECT_EQ(random.displayImageUrl, "");
    // "RANDOM" has no leading digits, so it gets image 0.
    EXPECT_EQ(random.defaultImage, "UIAtlas/Profile-Default-0.png");

    RecordingBridge host;
    // Registered first, because processJSON fetches the track as soon as it reads the attachment
    // name.
    host.answerTrack("feed/f1", {9, 8});
    FeedData feed;
    feed.processJSON(fixture("feed/featured/f1.json"));
    EXPECT_EQ(feed.userId, "1003");
    EXPECT_EQ(feed.type, 1);
    EXPECT_TRUE(feed.allowComments);
    EXPECT_FALSE(feed.isPrivate);
    EXPECT_EQ(feed.totalLikes, 5);
    EXPECT_EQ(feed.numComments, 2);
    EXPECT_FALSE(feed.isLikedByMe);
    EXPECT_EQ(feed.attachmentUrl, "feed/f1");
    EXPECT_EQ(feed.track, (std::vector<unsigned char>{9, 8}));
    EXPECT_EQ(feed.fromUserId, "1003");
}

} // namespace
