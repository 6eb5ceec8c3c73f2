/*
 * Checks how a match is built from the host's JSON and turned back into game data. The fixture
 * scripts a recording bridge with a user id and three tracks, then feeds JSON to one MatchData,
 * which sorts moves into mine and theirs by creator and fetches the tracks it needs through that
 * bridge. Host answers therefore have to be in place before any JSON is processed. Other tests
 * cover defaults for missing or malformed members, the forgetting of old moves, the exact text of
 * the game data, and the CRC that both players derive from the turn and the match id.
 */
#include "model/MatchData.h"

#include "support/RecordingBridge.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

namespace {

// The three tracks differ in content, so a track stored in the wrong field fails its comparison.
const std::vector<unsigned char> kMine = {1, 2, 3};
const std::vector<unsigned char> kTheirs = {4, 5};
const std::vector<unsigned char> kGuess = {6};

// Builds one move as JSON text. The attachments go into the array as they are, so the caller
// passes them already quoted and separated by commas, or an empty string for a move without any.
// Word, word id and timestamp are the same for all moves; the timestamp is a string, not a number.
std::string move(int number, const std::string& creator, const std::string& type, const std::string& attachments)
{
    return R"({"moveNum": )" + std::to_string(number) + R"(, "creator": ")" + creator +
           R"(", "endsTurn": 1, "attachmentUrls": [)" + attachments + R"(], "data": {"type": ")" + type +
           R"(", "word": "CAT", "wordId": 12, "timestamp": "1700000000"}})";
}

class MatchDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Makes 1001 the local player: moves created by "1001" count as mine and those by "1002"
        // as theirs.
        host.answer("getCurrentUserId", "1001");
        host.answerTrack("trk/mine", kMine);
        host.answerTrack("trk/theirs-2", kTheirs);
        host.answerTrack("trk/guess", kGuess);
    }

    // Starts from a reset match, so that nothing set earlier in a test leaks into the result. The
    // id comes after reset, which would otherwise empty it.
    void load(const std::string& json)
    {
        match.reset();
        match.matchId = "m1";
        match.processMatchJSON(json);
    }

    // Declared before match, so it is built first and destroyed last.
    RecordingBridge host;
    MatchData match;
};

TEST_F(MatchDataTest, ReadsTheMatchAndItsData)
{
    load(R"({"updateVersion": 7, "creator": "1001", "playerIds": ["1001", "1002"], "currentTurn": "1002",
             "moveCount": 3, "modTimestamp": 1700000000000,
             "data": {"lastStreak": 2, "currentStreak": 3, "playbackSeen": 1, "isTutorial": true,
                      "locale": "de_de", "guessComplete": true}})");
    EXPECT_EQ(match.updateVersion, 7);
    EXPECT_EQ(match.creator, "1001");
    EXPECT_EQ(match.playerIds, (std::vector<std::string>{"1001", "1002"}));
    EXPECT_EQ(match.currentTurn, "1002");
    EXPECT_EQ(match.moveCount, 3);
    EXPECT_EQ(match.modTimestamp, 1700000000000.0);
    EXPECT_EQ(match.lastStreak, 2);
    EXPECT_EQ(match.currentStreak, 3);
    EXPECT_EQ(match.playbackSeen, 1);
    EXPECT_TRUE(match.isTutorial);
    EXPECT_TRUE(match.guessComplete);
    EXPECT_EQ(match.locale, "de_de");
}

TEST_F(MatchDataTest, StreaksAreTruncatedAndAtLeastOne)
{
    // The fraction is cut first and the result then raised to at least 1: 0.5 becomes 0 and then
    // 1, while 3.9 becomes 3. A number beyond 32 bits stops at the maximum, and a quoted "5" is
    // not a number, so it gives the default of 1.
    const std::pair<const char*, int32_t> cases[] = {
        {"0.5", 1}, {"3.9", 3}, {"0", 1}, {"-7", 1}, {"1e12", 2147483647}, {"\"5\"", 1},
    };
    for (const auto& c : cases) {
        load(std::string(R"({"data": {"lastStreak": )") + c.first + R"(, "currentStreak": )" + c.first + "}}");
        EXPECT_EQ(match.lastStreak, c.second) << c.first;
        EXPECT_EQ(match.currentStreak, c.second) << c.first;
    }
}

TEST_F(MatchDataTest, WithoutDataTheGameDataTakesDefaults)
{
    // Neither answer has a modTimestamp, so processing must bring this back to 0. That differs
    // from reset, which leaves the timestamp alone.
    match.modTimestamp = 5;
    // Sets values other than the defaults, so that the next answer, which has no data object, has
    // something to put back.
    match.processMatchJSON(R"({"data": {"lastStreak": 4, "locale": "en", "isTutorial": true}})");
    match.processMatchJSON(R"({"moveCount": 3})");
    EXPECT_EQ(match.lastStreak, 1);
    EXPECT_EQ(match.currentStreak, 1);
    EXPECT_FALSE(match.isTutorial);
    EXPECT_EQ(match.locale, "");
    EXPECT_EQ(match.modTimestamp, 0.0);
}

TEST_F(MatchDataTest, TheLatestMoveOfEachKindWins)
{
    // A move's index is its number minus one. The other player draws in moves 2, 4 and 6; move 6
    // has no attachment and cannot be chosen, so move 4 at index 3 wins over move 2.
    load(R"({"moves": [)" + move(1, "1001", "draw", R"("trk/mine")") + ", " +
         move(2, "1002", "draw", R"("trk/theirs-1")") + ", " + move(3, "1002", "guess", R"("trk/guess", "x")") +
         ", " + move(4, "1002", "draw", R"("trk/theirs-2")") + ", " + move(5, "1001", "guess", R"("trk/mine-g")") +
         ", " + move(6, "1002", "draw", "") + "]}");
    ASSERT_EQ(match.moves.size(), 6u);
    EXPECT_EQ(match.myDrawMove, match.moves[0].get());
    EXPECT_EQ(match.theirDrawMove, match.moves[3].get()) << "the later drawing, not the one without attachments";
    EXPECT_EQ(match.theirGuessMove, match.moves[2].get());
    EXPECT_EQ(match.myDrawingAttachment, "trk/mine");
    EXPECT_EQ(match.theirDrawingAttachment, "trk/theirs-2");
    // The guess lists two attachments, "trk/guess" and "x"; the first one names the track.
    EXPECT_EQ(match.theirGuessAttachment, "trk/guess");
    EXPECT_EQ(match.myDrawingTrack, kMine);
    EXPECT_EQ(match.theirDrawingTrack, kTheirs);
    EXPECT_EQ(match.theirGuessTrack, kGuess);
    // The three fetches are trk/mine, trk/theirs-2 and trk/guess. The drawing trk/theirs-1 is not
    // fetched either, since a later one replaced it.
    EXPECT_EQ(host.count("getTrack"), 3u) << "own guesses are not fetched";

    const MoveData& guess = *match.moves[2];
    EXPECT_EQ(guess.moveNum, 3);
    EXPECT_TRUE(guess.endsTurn);
    EXPECT_EQ(guess.type, "guess");
    EXPECT_EQ(guess.word, "CAT");
    EXPECT_EQ(guess.wordId, 12);
    EXPECT_EQ(guess.timestamp, "1700000000");
    EXPECT_EQ(guess.attachmentUrls, (std::vector<std::string>{"trk/guess", "x"}));
}

TEST_F(MatchDataTest, ATrackTheHostCannotGiveIsEmpty)
{
    match.theirDrawingTrack = {9, 9};
    load(R"({"moves": [)" + move(1, "1002", "draw", R"("trk/unknown")") + "]}");
    // The name stays although the fetch failed, so a filled attachment field does not promise a
    // filled track.
    EXPECT_EQ(match.theirDrawingAttachment, "trk/unknown");
    EXPECT_TRUE(match.theirDrawingTrack.empty());
}

TEST_F(MatchDataTest, ResetAndClearMovesForgetTheMoves)
{
    load(R"({"playerIds": ["1", "2"], "moves": [)" + move(1, "1002", "draw", R"("trk/theirs-2")") + "]}");
    ASSERT_NE(match.theirDrawMove, nullptr);
    // The move pointers refer to elements of moves, so they must become null together with the
    // clearing or they would dangle.
    match.clearMoves();
    EXPECT_TRUE(match.moves.empty());
    EXPECT_EQ(match.theirDrawMove, nullptr);

    // Both fields are changed to show the difference in reset: the streak returns to its default
    // of 1, the timestamp survives.
    match.currentStreak = 5;
    match.modTimestamp = 12;
    match.reset();
    EXPECT_TRUE(match.theirDrawingTrack.empty());
    EXPECT_TRUE(match.theirDrawingAttachment.empty());
    EXPECT_TRUE(match.playerIds.empty());
    EXPECT_TRUE(match.matchId.empty());
    EXPECT_EQ(match.currentStreak, 1);
    EXPECT_EQ(match.modTimestamp, 12.0);
}

// Malformed JSON, members of the wrong kind, truncated text and huge numbers must neither throw
// nor push a streak below 1.
TEST_F(MatchDataTest, JsonOfAnyShapeKeepsTheDefaults)
{
    const char* texts[] = {
        "",
        "garbage",
        "[1, 2]",
        R"({"moves": "x", "data": 4, "playerIds": {"a": 1}})",
        R"({"moves": [1, "a", null, {"attachmentUrls": {"a": 1}, "data": []}], "moveCount": "3"})",
        R"({"moveCount": 1e300, "updateVersion": -1e300, "data": {"playbackSeen": 1e20}})",
        R"({"moves": [{"creator": "1002", "attachmentUrls": [1, null], "data": {"type": "draw"}}]})",
        R"({"data": {"lastStreak": )",
    };
    for (const char* text : texts) {
        // A new object for each text, so that values left by an earlier one cannot hide a wrong
        // default.
        MatchData fresh;
        EXPECT_NO_THROW(fresh.processMatchJSON(text)) << text;
        EXPECT_GE(fresh.lastStreak, 1) << text;
    }
    MatchData huge;
    // Index 5 is the text with 1e300 and 1e20. Inserting a text before it would make these checks
    // read the wrong one.
    huge.processMatchJSON(texts[5]);
    EXPECT_EQ(huge.moveCount, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    EXPECT_EQ(huge.updateVersion, -2147483647 - 1);
    EXPECT_EQ(huge.playbackSeen, 2147483647);
}

// The output is compared as text, so member order and the absence of spaces count, not just the
// values. The isTutorial member appears only when it is true.
TEST_F(MatchDataTest, GameDataInAFixedOrderWithoutWhiteSpace)
{
    match.reset();
    match.locale = "en";
    EXPECT_EQ(match.getGameDataJSON(),
              R"({"lastStreak":1,"currentStreak":1,"playbackSeen":0,"guessComplete":false,"locale":"en"})");
    match.isTutorial = true;
    match.guessComplete = true;
    match.currentStreak = 4;
    // The quote inside the locale has to come out escaped, or the result would not be valid JSON.
    match.locale = "fr\"fr";
    EXPECT_EQ(match.getGameDataJSON(),
              R"({"lastStreak":1,"currentStreak":4,"playbackSeen":0,"guessComplete":true,"isTutorial":true,"locale":"fr\"fr"})");
    // With both streaks at 0 the whole object is left empty, although locale and the two flags are
    // still set.
    match.lastStreak = 0;
    match.currentStreak = 0;
    EXPECT_EQ(match.getGameDataJSON(), "{}");
}

// Computes the expected value with zlib itself, as a reference that does not depend on the model's
// code.
uint32_t zlibCrc(const std::string& text)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

TEST_F(MatchDataTest, TheSharedValueIsTheCrcOfTheTurnAndTheMatchId)
{
    match.matchId = "m1";
    // The hashed text is the move count halved and rounded up, followed by the match id. Counts 3
    // and 4 both give "2m1", so the two moves of a turn share a value. The largest count gives
    // 1073741824, which a plain 32-bit count + 1 would overflow on the way.
    const std::pair<int32_t, uint32_t> cases[] = {
        {3, 1495530812u}, // "2m1"
        {0, 1520904530u}, // "0m1"
        {4, zlibCrc("2m1")},
        {2147483647, zlibCrc("1073741824m1")},
    };
    for (const auto& c : cases) {
        match.moveCount = c.first;
        EXPECT_EQ(match.getUniqueValueForMatch(), c.second) << c.first;
    }
    // For this id the value follows the srand48 seed instead of the match. The move count stays
    // the same for both calls, so the seed is the one thing that differs.
    match.matchId = "RANDOM-7";
    srand48(3);
    const uint32_t first = match.getUniqueValueForMatch();
    srand48(4);
    EXPECT_NE(match.getUniqueValueForMatch(), first) << "a random match id is not shared";
}

} // namespace
