// The data of the daily, queued and challenge modes read from host JSON: the fixtures the desktop
// host serves, answers that are no object or out of range, and the rewards by streak day.
#include "model/CSMShopModel.h"
#include "model/DailyDrawData.h"
#include "model/DailyGuessData.h"
#include "model/GuessChallengeData.h"
#include "model/Model.h"
#include "model/QueuedGuessData.h"

#include "support/FileContents.h"
#include "support/RecordingBridge.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Reads the same files that the desktop host serves, so a change to a fixture has to be matched by
// the values expected here.
std::string fixture(const std::string& name)
{
    return readTextFile(std::string(QUILL_SOURCE_DIR) + "/host/fixtures/" + name);
}

// GoogleTest builds a new fixture object for each test, so the bridge and its canned answers are
// set up afresh each time. Rewards come from shop products, not from the daily JSON itself, which
// is why a shop model is needed here.
class DailyModesDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered again before each test, because TearDown destroys the shared model.
        Model::sharedModel()->addFactory(Model::SLOT_SHOP,
                                         [] { return std::unique_ptr<AbstractModel>(CSMShopModel::create()); });
    }
    void TearDown() override { Model::destroy(); }

    // Daily products of `category` with the given orders and soft/hard rewards.
    void answerRewards(int category, const std::string& products)
    {
        // The category is passed as text between two fixed arguments. Call this before
        // processJSON, since the tests look at the rewards straight after it. Category 103 goes
        // with the daily guess and 101 with the daily draw.
        host.answer("getShopProducts", {"-1", std::to_string(category), "false"}, products);
    }

    // A member of the fixture, so it is still alive when TearDown calls Model::destroy; members
    // are destroyed only after TearDown has returned.
    RecordingBridge host;
};

TEST_F(DailyModesDataTest, TheHostFixturesFillEveryField)
{
    answerRewards(103, fixture("shop/products/-1_103.json"));
    DailyGuessData daily;
    daily.processJSON(fixture("daily/guess.json"));
    EXPECT_EQ(daily.streak, 4);
    // A double holds whole numbers of this size exactly, so the comparison needs no tolerance.
    EXPECT_EQ(daily.timestamp, 1735000000.0);
    EXPECT_EQ(daily.title, "Daily Guess");
    EXPECT_EQ(daily.word, "BANANA");
    EXPECT_EQ(daily.displayWord, "Banana");
    EXPECT_EQ(daily.drawingUrls, std::vector<std::string>{"daily/2024-12-23"});
    EXPECT_EQ(daily.drawingCount, 1);
    EXPECT_EQ(daily.sponsorName, "Acme");
    EXPECT_EQ(daily.sponsorEndText, "Thanks for playing");
    EXPECT_FALSE(daily.rewards.empty());

    DailyDrawData draw;
    draw.processJSON(fixture("daily/draw.json"));
    EXPECT_EQ(draw.streak, 2);
    EXPECT_EQ(draw.word, "HOUSE");
    EXPECT_EQ(draw.body, "Draw your dream house");

    QueuedGuessData queued;
    queued.processJSON(fixture("queued/guess.json"));
    EXPECT_EQ(queued.word, "APPLE");
    EXPECT_EQ(queued.index, 7);
    EXPECT_EQ(queued.drawingUrls, std::vector<std::string>{"queue/7"});
    // "soft" 0, "hard" 3: the hard reward.
    EXPECT_EQ(queued.getCurrentRewardAmount().kind, "hard");
    EXPECT_EQ(queued.getCurrentRewardAmount().amount, 3);

    const struct {
        const char* file;
        GuessChallengeData::Guess_Type type;
        int32_t limit;
        int32_t streak;
        bool next;
    } challenges[] = {
        {"challenge/1.json", GuessChallengeData::GUESS_TYPE_COUNTDOWN, 30000, 4, true},
        {"challenge/2.json", GuessChallengeData::GUESS_TYPE_STREAK, 0, 1, true},
        {"challenge/3.json", GuessChallengeData::GUESS_TYPE_STOPWATCH, 120000, 0, false},
    };
    for (const auto& row : challenges) {
        // Names the fixture in any failure, since the same expectations run for all three files.
        SCOPED_TRACE(row.file);
        GuessChallengeData challenge;
        challenge.processJSON(fixture(row.file));
        EXPECT_EQ(challenge.guessType, row.type);
        EXPECT_EQ(challenge.timeConstraint, row.limit);
        EXPECT_EQ(challenge.challengeStreak, row.streak);
        EXPECT_EQ(challenge.nextWordAvailable, row.next);
        EXPECT_EQ(challenge.assetId, "challenge_asset_1");
        EXPECT_EQ(challenge.userName, "Ada Tester");
        // ASSERT, because the next lines index friends[1] and must not run on a shorter list.
        ASSERT_EQ(challenge.friends.size(), 2u);
        // The two escaped bytes are the UTF-8 form of "ë", so the name has to come through without
        // being re-encoded.
        EXPECT_EQ(challenge.friends[1].name, "Zo\xc3\xab");
        EXPECT_EQ(challenge.friends[1].score, 9);
        EXPECT_TRUE(challenge.firstRound);
        // The challenge's "streak" is its own; the daily streak stays 0.
        EXPECT_EQ(challenge.streak, 0);
        EXPECT_EQ(challenge.getCurrentRewardAmount().kind, "soft");
    }
}

TEST_F(DailyModesDataTest, AnAnswerThatIsNoObjectResetsEveryField)
{
    // Both objects are filled from good fixtures first. A processJSON that merely returned early
    // on bad input would leave those values behind and fail below.
    GuessChallengeData challenge;
    challenge.processJSON(fixture("challenge/1.json"));
    DailyGuessData daily;
    daily.processJSON(fixture("daily/guess.json"));
    // In turn: no text, an array, a bare string, an object cut off after its key, and null. The
    // cut-off object must not leave a half-read result.
    for (const char* text : {"", "[1,2]", "\"text\"", "{\"word\":", "null"}) {
        SCOPED_TRACE(text);
        challenge.processJSON(text);
        EXPECT_TRUE(challenge.word.empty());
        EXPECT_TRUE(challenge.drawingUrls.empty());
        EXPECT_TRUE(challenge.friends.empty());
        EXPECT_EQ(challenge.timeConstraint, 0);
        // The streak type is also the resting value of guessType, the same one an unknown kind
        // falls back to.
        EXPECT_EQ(challenge.guessType, GuessChallengeData::GUESS_TYPE_STREAK);
        EXPECT_TRUE(challenge.rewardKind.empty());
        EXPECT_FALSE(challenge.nextWordAvailable);
        EXPECT_FALSE(challenge.firstRound);
        daily.processJSON(text);
        EXPECT_EQ(daily.streak, 0);
        EXPECT_TRUE(daily.word.empty());
        EXPECT_TRUE(daily.sponsorName.empty());
        EXPECT_TRUE(daily.drawingUrls.empty());
        EXPECT_TRUE(daily.rewards.empty());
    }
}

TEST_F(DailyModesDataTest, OddValuesReadAsTheirSafeForm)
{
    // In the second row 1e400 is too large even for a double and still ends at INT_MAX, -1e12 lies
    // below INT_MIN and stops there, and 2.9 becomes 2. In the last row the soft reward is the
    // text "10", which does not count as a number, so the hard reward of 4 is chosen.
    const struct {
        const char* json;
        GuessChallengeData::Guess_Type type;
        int32_t limit;
        int32_t streak;
        bool next;
        const char* rewardKind;
        int32_t rewardAmount;
    } rows[] = {
        // An unknown kind stays a streak challenge; 1 is not true.
        {R"({"guessType":"sprint","nextWordAvailable":1})", GuessChallengeData::GUESS_TYPE_STREAK, 0, 0, false, "", 0},
        // Numbers out of range saturate; fractions are cut.
        {R"({"timeConstraint":1e400,"streak":-1e12,"reward":{"soft":2.9}})", GuessChallengeData::GUESS_TYPE_STREAK,
         INT_MAX, INT_MIN, false, "soft", 2},
        // Rewards of 0 or below pay nothing.
        {R"({"guessType":"stopwatch","reward":{"soft":-5,"hard":0}})", GuessChallengeData::GUESS_TYPE_STOPWATCH, 0, 0,
         false, "", 0},
        {R"({"guessType":"countdown","reward":{"soft":"10","hard":4}})", GuessChallengeData::GUESS_TYPE_COUNTDOWN, 0, 0,
         false, "hard", 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        GuessChallengeData challenge;
        challenge.processJSON(row.json);
        EXPECT_EQ(challenge.guessType, row.type);
        EXPECT_EQ(challenge.timeConstraint, row.limit);
        EXPECT_EQ(challenge.challengeStreak, row.streak);
        EXPECT_EQ(challenge.nextWordAvailable, row.next);
        EXPECT_EQ(challenge.getCurrentRewardAmount().kind, row.rewardKind);
        EXPECT_EQ(challenge.getCurrentRewardAmount().amount, row.rewardAmount);
    }
    // The function takes a plain number: 0 and 1 have names of their own, and -3 shows that a
    // number outside the range reads as "stopwatch" instead of failing.
    EXPECT_EQ(GuessChallengeData::getGuessTypeString(0), "streak");
    EXPECT_EQ(GuessChallengeData::getGuessTypeString(1), "countdown");
    EXPECT_EQ(GuessChallengeData::getGuessTypeString(-3), "stopwatch");
}

// A streak of n days pays the product whose order is n + 1. Without such a product the one with
// the largest order pays, and without any products the reward is empty.
TEST_F(DailyModesDataTest, ADayPaysItsOwnProductOrTheLastOneOrNothing)
{
    // Orders 2 to 4 and 6 are left out on purpose of the lookup, and order 5 appears twice. The
    // product of order 7 has a soft reward of 0, so its hard reward of 3 is the one that pays.
    answerRewards(103, R"([{"key":"r1","order":1,"acquireReward":{"soft":10}},{"key":"r2","order":5,"acquireReward":{"soft":50}},
        {"key":"r3","order":7,"acquireReward":{"soft":0,"hard":3}},{"key":"r4","order":5,"acquireReward":{"soft":55}}])");
    DailyGuessData daily;
    const struct {
        int32_t streak;
        const char* kind;
        int32_t amount;
    } rows[] = {
        {4, "soft", 55},     // order 5; the later product of the same order wins
        {0, "soft", 10},     // order 1
        {9, "hard", 3},      // no order 10: the largest order, 7
        {2, "hard", 3},      // no order 3: the largest order
        {INT_MAX, "hard", 3}, // the day after the last 32-bit day still pays
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.streak);
        // Reuses one object for all rows, so each call has to replace the streak and the rewards
        // of the row before. For INT_MAX the order looked for, streak + 1, no longer fits in 32
        // bits.
        daily.processJSON(R"({"drawingUrls":[],"streak":)" + std::to_string(row.streak) + "}");
        EXPECT_EQ(daily.getCurrentRewardAmount().kind, row.kind);
        EXPECT_EQ(daily.getCurrentRewardAmount().amount, row.amount);
    }
    daily.processJSON(R"({"drawingUrls":[],"streak":3})");
    // With a streak of 3 the current day is order 4, so the next is order 5, which pays 55.
    // Falling back to the largest order would give 3 instead.
    EXPECT_EQ(daily.getNextRewardAmount().amount, 55);

    // No products at all: nothing, never a product that does not exist.
    answerRewards(101, "[]");
    DailyDrawData draw;
    draw.processJSON(R"({"streak":3,"word":"HOUSE"})");
    EXPECT_TRUE(draw.rewards.empty());
    // An empty kind with amount 0 stands for no reward, the same pair that rewards of 0 or below
    // give.
    EXPECT_EQ(draw.getCurrentRewardAmount().kind, "");
    EXPECT_EQ(draw.getCurrentRewardAmount().amount, 0);
}

} // namespace
