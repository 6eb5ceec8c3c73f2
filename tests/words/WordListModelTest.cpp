/*
 * Tests the model that chooses categories for a page and fetches, shuffles and hands out its
 * words. Category draws depend on a seed, the stored weights and the host's count tables, and
 * expected lists and digests pin the picks. Word requests go to the host with a request id, and
 * the answer comes back through a callback, which most tests run by hand in the order they want.
 * The answer is then shuffled from the seed of its request, cut to size and read through a cursor.
 * Shuffles use one shared random generator, so the order of shuffle calls in the expectations
 * matters.
 */
#include "words/WordListModel.h"

#include "DatabaseHost.h"

#include "bridge/PXBridgeGameToApp.h"
#include "framework/PM_PRNG.h"
#include "framework/ParkMillerGenerator.h"
#include "model/MatchData.h"
#include "model/Model.h"
#include "support/FileContents.h"
#include "support/RecordingBridge.h"
#include "support/WordDatabaseFixture.h"
#include "words/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using Fixture = WordDatabaseFixture;

std::vector<int32_t> idsOf(const std::vector<WordListCategory>& categories)
{
    std::vector<int32_t> ids;
    for (const WordListCategory& c : categories) {
        ids.push_back(c.id);
    }
    return ids;
}

// Writes a JSON array; no ids give "[]", the empty tier of the retry tests.
std::string idList(const std::vector<int32_t>& ids)
{
    std::string text = "[";
    for (size_t i = 0; i < ids.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(ids[i]);
    }
    return text + "]";
}

// Builds the host's JSON answer. pid is the request id by which the model finds the waiting
// request, so an answer with an unknown id is dropped.
std::string answer(int32_t pid, const std::vector<int32_t>& tier1, const std::vector<int32_t>& tier2,
                   const std::vector<int32_t>& tier3)
{
    return "{\"pid\": " + std::to_string(pid) + ", \"tier1\": " + idList(tier1) + ", \"tier2\": " + idList(tier2) +
           ", \"tier3\": " + idList(tier3) + "}";
}

std::vector<int32_t> range(int32_t first, int32_t count)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < count; ++i) {
        ids.push_back(first + i);
    }
    return ids;
}

// Count tables other than the fixed ones the game answers itself; installed over the recording
// bridge, which puts the default back when it goes.
class CountTables : public PXBridgeGameToApp {
public:
    explicit CountTables(std::string counts) : counts(std::move(counts)) {}
    // Both tables return the same text, so shown minus used is 0 for each category and only the
    // used count can change a weight.
    std::string getCategoryUsedCount() override { return counts; }
    std::string getCategoryShownCount() override { return counts; }

private:
    std::string counts;
};

// The order shuffleList gives `ids` from `seed`.
std::vector<int32_t> shuffledFrom(uint32_t seed, std::vector<int32_t> ids)
{
    // Seeds the shared generator and leaves it where the shuffle ended. Callers that shuffle
    // further lists right after it go on in the same sequence, as the model does for tiers 2 and
    // 3.
    PM_PRNG::rand31pmc_seedi(seed);
    WordListModel::shuffleList(ids);
    return ids;
}

// Sets up a model on the fixture database with a host that records calls and leaves word requests
// open until a test answers them.
class WordListModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The answers have to be in place before the model is created, because it reaches the word
        // file and the server time through the host.
        host.answer("getWordListPath", fixture.path());
        host.answer("serverTimeNow", Fixture::kFixtureServerTime);
        Model::sharedModel()->addFactory(Model::SLOT_MATCH, [] { return MatchData::create(); });
        model = WordListModel::create();
    }
    // Drops the shared model, so that the players one test puts into its match do not reach the
    // next.
    void TearDown() override { Model::destroy(); }

    void settled() { ++doneCount; }
    Delegate0<void> done() { return Delegate0<void>(this, &WordListModelTest::settled); }

    // Answers the word request sent as the `index`-th getWordIds call.
    void answerRequest(size_t index, const std::string& text)
    {
        // index counts from 0 over the whole test, retries included. at throws when the model has
        // sent fewer requests, which fails the test at once.
        flarion::callbackRegistry().execute(host.callsOf("getWordIds").at(index).callbackId, text);
    }

    Fixture fixture;
    RecordingBridge host;
    std::unique_ptr<WordListModel> model;
    int doneCount = 0;
};

struct CategoryCase {
    uint32_t seed;
    // Picks which general list ends the result: category 1 when false, 2 when true.
    bool useSecondList;
    std::vector<int32_t> expected;
};

// The expected picks come from an independent implementation of the generator and the draw.
TEST_F(WordListModelTest, DrawsCategoriesByWeightFromTheSeed)
{
    const CategoryCase cases[] = {
        {1495530812, false, {6, 3, 1}}, // the value of match m1 at move count 3
        {1520904530, false, {4, 6, 1}},
        {1, false, {3, 4, 1}},
        {1, true, {3, 4, 2}},
    };
    for (const CategoryCase& c : cases) {
        EXPECT_EQ(idsOf(model->getCategoriesForUser(c.seed, 3, c.useSecondList)), c.expected) << c.seed;
    }
    // Only 3 to 7 can be drawn. A drawn category leaves the draw, so the five come once each and
    // the general list takes the sixth place.
    EXPECT_EQ(idsOf(model->getCategoriesForUser(1, 6, false)).size(), 6u) << "all five drawn once, then the list";
}

TEST_F(WordListModelTest, ShufflesCategoriesWhenNoneHasWeight)
{
    Fixture unweighted("UPDATE categories SET weight = 0");
    host.answer("getWordListPath", unweighted.path());
    ASSERT_TRUE(model->loadLocaleWordList("en"));
    EXPECT_EQ(idsOf(model->getCategoriesForUser(1495530812, 3, false)), (std::vector<int32_t>{6, 7, 1}));
    EXPECT_EQ(idsOf(model->getCategoriesForUser(1, 3, false)), (std::vector<int32_t>{5, 3, 1}));
}

TEST_F(WordListModelTest, OffersOnlyTheGeneralListWithoutOtherCategories)
{
    Fixture bare("DELETE FROM categories WHERE category_id NOT IN (1, 2, 1000)");
    host.answer("getWordListPath", bare.path());
    ASSERT_TRUE(model->loadLocaleWordList("en"));
    EXPECT_EQ(idsOf(model->getCategoriesForUser(7, 3, false)), std::vector<int32_t>{1});

    host.answer("getWordListPath", "/nonexistent/en.sqlite");
    EXPECT_FALSE(model->loadLocaleWordList("en"));
    const std::vector<WordListCategory> fallback = model->getCategoriesForUser(7, 3, true);
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].id, 0) << "the general list with default fields";
}

TEST_F(WordListModelTest, ALocaleWhoseFileDoesNotOpenOffersNoCategoriesOfTheLastOne)
{
    // The database class keeps its category ids when a file does not open, so the model must not
    // go on offering them. This first draw makes sure there are ids to drop.
    ASSERT_EQ(idsOf(model->getCategoriesForUser(1, 3, false)), (std::vector<int32_t>{3, 4, 1}));
    host.answer("getWordListPath", "/nonexistent/fr_fr.sqlite");
    EXPECT_FALSE(model->loadLocaleWordList("fr_fr"));
    const std::vector<WordListCategory> offered = model->getCategoriesForUser(1, 3, false);
    ASSERT_EQ(offered.size(), 1u) << "only the general list, not the categories of the file before";
    EXPECT_EQ(offered[0].id, 0) << "with default fields, as its row cannot be read";

    host.answer("getWordListPath", fixture.path());
    EXPECT_TRUE(model->loadLocaleWordList("en"));
    EXPECT_EQ(idsOf(model->getCategoriesForUser(1, 3, false)), (std::vector<int32_t>{3, 4, 1}));
}

TEST_F(WordListModelTest, ACategoryWithFewWordsKeepsItsWeight)
{
    // Category 5 has two visible words: a third of its count is 0, which must not turn its
    // weight (and with it the total) into NaN.
    PXBridgeGameToApp::setBridge(new CountTables(R"([ { "id" : 5, "count" : 1 }, { "id" : 1, "count" : 1 } ])"));
    EXPECT_EQ(idsOf(model->getCategoriesForUser(1495530812, 3, false)), (std::vector<int32_t>{6, 3, 1}));
    EXPECT_EQ(idsOf(model->getCategoriesForUser(1, 3, false)), (std::vector<int32_t>{3, 4, 1}));
}

// The weighted draw as the rules state it, over the categories 3 to 7 with their stored weights
// (the fixed count tables add nothing), on a generator of its own.
std::vector<int32_t> drawnByTheRules(uint32_t seed, const std::vector<float>& storedWeights)
{
    ParkMillerGenerator generator;
    generator.seed(seed);
    std::vector<int32_t> weight;
    float total = 0.0f;
    for (float stored : storedWeights) {
        const float w = float(double(stored));
        // The running sum uses whole weights, while the total adds them uncut: a weight of 2.5
        // would count 2 here and 2.5 in the total.
        weight.push_back(int32_t(w));
        total += w;
    }
    std::vector<int32_t> picked;
    // The total is tested once, before the draws.
    const bool positive = total > 0.0f;
    for (int draw = 0; positive && draw < 2; ++draw) {
        // The target is a whole number of thousandths: for a total of 9, a draw of 5500 gives 5.5.
        const float target = float(generator.nextIntRange(0.0f, total * 1000.0f)) / 1000.0f;
        float accumulated = 0.0f;
        for (size_t i = 0; i < weight.size(); ++i) {
            accumulated += float(weight[i]);
            // Strictly greater, so a weight of 0 at the front is not picked by a target of 0. With
            // weights 5, -20, 1, 20, 3 the sums are 5, -15, -14, 6, 9: target 4 picks category 3,
            // 5.5 picks 6 and 8 picks 7.
            if (accumulated > target) {
                picked.push_back(int32_t(i) + 3);
                // Takes the category's share out of both the total and the sum. The total can turn
                // negative, as 9 - 20 = -11 after category 6, yet the second draw still runs.
                total -= float(weight[i]);
                weight[i] = 0;
                break;
            }
        }
    }
    picked.push_back(1);
    return picked;
}

TEST_F(WordListModelTest, WeightsOfAnySizeAreDrawnAsTheRulesState)
{
    std::vector<float> stored;
    for (int32_t id = 3; id <= 7; ++id) {
        bool found = false;
        stored.push_back(model->getCategoryById(id, found).weight);
        ASSERT_TRUE(found) << id;
    }
    // A negative weight lowers the total (of 5 + 1 + 20 + 3 here); a large one makes the others
    // rare; one whose total x 1000 passes 2^32 has the generator saturate; a total below zero
    // makes the draw a shuffle.
    const struct {
        const char* update;
        float weightOf4;
    } cases[] = {
        {"UPDATE categories SET weight = -20 WHERE category_id = 4", -20.0f},
        {"UPDATE categories SET weight = 150000 WHERE category_id = 4", 150000.0f},
        {"UPDATE categories SET weight = 2000000000 WHERE category_id = 4", 2000000000.0f},
    };
    for (const auto& c : cases) {
        // The file changes under the loaded model without another load, so the model has to read
        // the weights anew when it draws.
        fixture.execute(c.update);
        std::vector<float> weights = stored;
        weights[1] = c.weightOf4;
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            ASSERT_EQ(idsOf(model->getCategoriesForUser(seed, 3, false)), drawnByTheRules(seed, weights))
                << c.update << ", seed " << seed;
        }
    }
    fixture.execute("UPDATE categories SET weight = -1000 WHERE category_id = 4");
    const std::vector<int32_t> shuffled = shuffledFrom(77, {3, 4, 5, 6, 7});
    EXPECT_EQ(idsOf(model->getCategoriesForUser(77, 3, false)), (std::vector<int32_t>{shuffled[0], shuffled[1], 1}));

    // Beyond the 32-bit range the truncation saturates, as the devices' conversion does: the
    // first draw (its target saturated at 4294967.295) always picks category 4, and the second,
    // whose total still holds what the saturated weight could not take away, finds no category.
    fixture.execute("UPDATE categories SET weight = 3.0e9 WHERE category_id = 4");
    // In numbers: the float total is 3000000000, and taking away 2147483648 leaves 852516352,
    // while the other categories hold only 29. A draw without a pick adds nothing, so the result
    // is one shorter.
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        ASSERT_EQ(idsOf(model->getCategoriesForUser(seed, 3, false)), (std::vector<int32_t>{4, 1})) << seed;
    }
}

TEST_F(WordListModelTest, TheUsedCountAddsAWaveOverAThirdOfTheWords)
{
    // Category 3 gets a sixth visible word: a third is 2, used 1 of 2 adds sin(pi / 2) = 1 to its
    // weight of 5, and shown - used takes nothing away. The picks are those of weight 6.
    fixture.execute("INSERT INTO words VALUES(41, 'OWL', 'Owl', 1, 1, 1, NULL, NULL, NULL, 2, 1, NULL, 0);"
                    "INSERT INTO wc VALUES(41, 3);");
    const uint32_t seed = 3426070680; // the value of match m1 at move count 20
    EXPECT_EQ(idsOf(model->getCategoriesForUser(seed, 3, false)), (std::vector<int32_t>{6, 4, 1}));
    PXBridgeGameToApp::setBridge(new CountTables(R"([ { "id" : 3, "count" : 1 } ])"));
    // Category 3 stands first in the running sum. With weight 6 instead of 5 its share is wide
    // enough for the second target, which fell to category 4 before.
    EXPECT_EQ(idsOf(model->getCategoriesForUser(seed, 3, false)), (std::vector<int32_t>{6, 3, 1}));
}

// A thousand draws: their targets, bit for bit, depend on every float step of the generator and
// of the draw, so a change of float behaviour (a fused multiply-add, another precision or
// rounding) changes the digest. The picks of the draws below hardly ever change with such a
// step, which is why the targets are checked on their own. Digests from an independent
// implementation.
TEST(WordListModelDrawTest, GoldenThousandDrawTargets)
{
    PM_PRNG::rand31pmc_seedi(1495530812);
    std::string targets;
    for (int k = 1; k <= 1000; ++k) {
        // Multiples of 37.25 up to 37250 are exact in a float, so rounding can come only from
        // drawTarget itself. The calls share one seed, so a differing generator step moves the
        // later targets too.
        const float target = WordListModel::drawTarget(float(k) * 37.25f);
        uint32_t bits = 0;
        // The bits are copied and written lowest byte first by shifts, so the text does not depend
        // on the machine's byte order; 1.0f would read 0000803f.
        std::memcpy(&bits, &target, sizeof bits);
        char hex[9];
        std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", bits & 0xff, (bits >> 8) & 0xff, (bits >> 16) & 0xff,
                      bits >> 24);
        targets += (k > 1 ? " " : "") + std::string(hex);
    }
    EXPECT_EQ(targets.substr(0, 17), "8fc2ab41 cba10341");
    EXPECT_EQ(md5(targets), "5a1bfda849077e68424e3364d10e8290");
}

// A thousand category draws over 46 weighted categories, one large, as pages choose them.
TEST_F(WordListModelTest, GoldenThousandCategoryDraws)
{
    std::string sql;
    for (int id = 20; id < 60; ++id) {
        // The formula spreads the weights between 1 and 97 and cannot give 0: id 20 gets 740 % 97
        // + 1 = 62.
        sql += "INSERT INTO categories(category_id, name, weight) VALUES(" + std::to_string(id) + ", 'c', " +
               std::to_string(id * 37 % 97 + 1) + ");";
    }
    sql += "INSERT INTO categories(category_id, name, weight) VALUES(60, 'big', 50000);";
    Fixture many(sql);
    host.answer("getWordListPath", many.path());
    ASSERT_TRUE(model->loadLocaleWordList("en"));

    MatchData match;
    match.matchId = "m1";
    std::string picks;
    for (int k = 0; k < 250; ++k) {
        // Whole-number division pairs the moves, so counts 3 and 4 both give 2. Stepping by two
        // gives each page a value of its own.
        match.moveCount = 2 * k; // (moveCount + 1) / 2 == k
        const std::vector<int32_t> ids = idsOf(model->getCategoriesForUser(match.getUniqueValueForMatch(), 5, false));
        ASSERT_EQ(ids.size(), 5u);
        for (size_t i = 0; i < ids.size(); ++i) {
            picks += (i ? " " : "") + std::to_string(ids[i]);
        }
        picks += k < 249 ? "\n" : "";
    }
    EXPECT_EQ(picks.substr(0, picks.find('\n')), "60 54 35 32 1");
    EXPECT_EQ(md5(picks), "384cb201367d3b3e8e4197bf8ad51fcf");
}

TEST(WordListModelShuffleTest, MatchesTheIndependentOrder)
{
    EXPECT_EQ(shuffledFrom(1, range(100, 10)),
              (std::vector<int32_t>{107, 106, 104, 105, 101, 103, 109, 102, 100, 108}));
    // A Park-Miller generator multiplies its state, so a state of 0 would stay 0; seed 0 therefore
    // needs a replacement.
    EXPECT_EQ(shuffledFrom(0, range(100, 10)), shuffledFrom(1, range(100, 10))) << "seed 0 counts as 1";
}

TEST_F(WordListModelTest, SendsTheRequestToTheHost)
{
    // The arguments are category, seed, words per tier, start index, delegate, request id and play
    // count.
    model->initWordCategoryAsync(5, 99, 30, 0, done(), 7, 250);
    model->initWordCategoryAsync(1, 99, 30, 0, done(), 8, 250);
    const std::vector<RecordedCall> calls = host.callsOf("getWordIds");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"5", "en", "7", "-1"})) << "play count only for 1 and 2";
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"1", "en", "8", "250"}));
    EXPECT_TRUE(model->isSignalPending(7));
    model->clearSignalById(7);
    EXPECT_FALSE(model->isSignalPending(7));
    EXPECT_TRUE(model->isSignalPending(8));
}

TEST_F(WordListModelTest, KeepsTheFirstWordsPerTierOfTheShuffledAnswer)
{
    model->initWordCategoryAsync(5, 4242, 30, 0, done(), 3, 0);
    answerRequest(0, answer(3, range(1, 40), range(100, 5), range(200, 30)));
    EXPECT_EQ(doneCount, 1);
    EXPECT_FALSE(model->isSignalPending(3));

    // The seed is set once per answer and the tiers are shuffled in order, so the order of tier 2
    // depends on how many words tier 1 had. The cut to 30 comes after the shuffle; done before,
    // words 31 to 40 could not appear.
    std::vector<int32_t> expected1 = shuffledFrom(4242, range(1, 40));
    std::vector<int32_t> expected2 = range(100, 5);
    std::vector<int32_t> expected3 = range(200, 30);
    WordListModel::shuffleList(expected2);
    WordListModel::shuffleList(expected3);
    expected1.resize(30);
    EXPECT_EQ(model->getTierList(0), expected1);
    EXPECT_EQ(model->getTierList(1), expected2);
    EXPECT_EQ(model->getTierList(2), expected3);
    EXPECT_EQ(host.count("getWordExclusionList"), 0u) << "exclusions apply to the general lists only";
}

TEST_F(WordListModelTest, LeavesOutTheWordsThePlayersSawUnlessTooFewRemain)
{
    MatchData* match = Model::sharedModel()->get<MatchData>(Model::SLOT_MATCH);
    match->playerIds = {"1001", "1002"};
    host.answer("getWordExclusionList", {"1001"}, "1, 2, 3, 4");
    host.answer("getWordExclusionList", {"1002"}, "5,6,7,8,150");
    model->initWordCategoryAsync(1, 77, 30, 0, done(), 1, 3);
    answerRequest(0, answer(1, range(1, 10), range(150, 4), range(300, 4)));

    ASSERT_EQ(host.callsOf("getWordExclusionList").size(), 2u);
    EXPECT_EQ(host.callsOf("getWordExclusionList")[0].arguments[0], "1001");
    EXPECT_EQ(host.callsOf("getWordExclusionList")[1].arguments[0], "1002");
    // Eight of ten excluded leaves two: too few, so the whole shuffled tier is kept.
    EXPECT_EQ(model->getTierList(0), shuffledFrom(77, range(1, 10)));
    std::vector<int32_t> tier2 = range(150, 4);
    WordListModel::shuffleList(tier2);
    // Words are taken out after the shuffle, so the rest keep their shuffled order. Removing 150
    // leaves three, which is enough to keep the shortened tier.
    tier2.erase(std::find(tier2.begin(), tier2.end(), 150));
    EXPECT_EQ(model->getTierList(1), tier2);
    EXPECT_EQ(model->getTierList(2).size(), 4u);
}

TEST_F(WordListModelTest, IgnoresAnAnswerNobodyWaitsFor)
{
    model->initWordCategoryAsync(5, 1, 30, 0, done(), 3, 0);
    answerRequest(0, answer(3, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}));
    const std::vector<int32_t> live = model->getTierList(0);

    model->initWordCategoryAsync(6, 1, 30, 0, done(), 4, 0);
    // The request is given up before its answer comes. That answer, text that is not JSON and an
    // id nobody used must leave the words and category of request 3 alone.
    model->clearSignalById(4);
    answerRequest(1, answer(4, {11}, {12}, {13}));
    model->onWordListReady("garbage");
    model->onWordListReady(answer(99, {21}, {22}, {23}));
    EXPECT_EQ(doneCount, 1);
    EXPECT_EQ(model->getTierList(0), live);
    EXPECT_EQ(model->getRequestCategoryId(), 5);
}

TEST_F(WordListModelTest, AsksAgainForAnEmptyTierAFewTimesOnly)
{
    model->initWordCategoryAsync(6, 5, 30, 2, done(), 9, 40);
    answerRequest(0, answer(9, {1, 2}, {3, 4}, {}));
    ASSERT_EQ(host.count("getWordIds"), 2u);
    // The retry repeats the same request id, so the page's pending signal stays valid, and its
    // delegate has not run yet.
    EXPECT_EQ(host.callsOf("getWordIds")[1].arguments, (std::vector<std::string>{"6", "en", "9", "-1"}));
    EXPECT_EQ(doneCount, 0);
    EXPECT_TRUE(model->isSignalPending(9));
    // The first answer already caused one retry, so this loop answers the retries that are
    // allowed. The last of them settles the request, even though the tier is still empty.
    for (int i = 0; i < WordListModel::kMaxEmptyTierRetries; ++i) {
        answerRequest(host.count("getWordIds") - 1, answer(9, {1, 2}, {3, 4}, {}));
    }
    EXPECT_EQ(host.count("getWordIds"), size_t(1 + WordListModel::kMaxEmptyTierRetries));
    EXPECT_EQ(doneCount, 1) << "settled with what there is";
    EXPECT_EQ(model->getNextWordId(WordListItem::TIER3), 0);
    EXPECT_NE(model->getNextWordId(WordListItem::TIER1), 0);
}

// A host that answers inside the request must not make the empty-tier retries recurse forever.
// Category 3 of the fixture has no word of tier 3.
TEST_F(WordListModelTest, AHostAnsweringAtOnceWithAnEmptyTierEnds)
{
    DatabaseHost immediate(fixture.path(), Fixture::kFixtureServerTime);
    // The answer comes back inside this call. The request has to be registered as pending before
    // the host is asked, or its own answer would count as one nobody waits for.
    model->initWordCategoryAsync(3, 5, 30, 0, done(), 5, 0);
    EXPECT_FALSE(model->isSignalPending(5));
    EXPECT_EQ(doneCount, 1);
    EXPECT_EQ(immediate.wordIdRequests(), 1 + WordListModel::kMaxEmptyTierRetries);
    EXPECT_EQ(model->getTierList(0).size(), 4u);
    EXPECT_TRUE(model->getTierList(2).empty());
}

// Two pages waiting at once get the same words as when each waited alone.
TEST_F(WordListModelTest, OverlappingRequestsGiveTheWordsOfSequentialOnes)
{
    const std::string answerA = answer(1, range(10, 12), range(30, 12), range(50, 12));
    const std::string answerB = answer(2, range(70, 12), range(90, 12), range(110, 12));

    model->initWordCategoryAsync(3, 1111, 30, 1, done(), 1, 0);
    answerRequest(0, answerA);
    const std::vector<int32_t> aloneA = model->getTierList(1);
    model->initWordCategoryAsync(4, 2222, 30, 0, done(), 2, 0);
    answerRequest(1, answerB);
    const std::vector<int32_t> aloneB = model->getTierList(1);

    model->initWordCategoryAsync(3, 1111, 30, 1, done(), 1, 0);
    model->initWordCategoryAsync(4, 2222, 30, 0, done(), 2, 0);
    PM_PRNG::rand31pmc_next(); // something else draws from the generator meanwhile
    // Request A is answered after B was sent and after a foreign draw. It keeps its own order only
    // if its seed is applied when the answer arrives and not when the request is made.
    answerRequest(2, answerA);
    EXPECT_EQ(model->getTierList(1), aloneA);
    EXPECT_EQ(model->getRequestCategoryId(), 3);
    // A starts at index 1 and B at 0, so the start index must travel with the request as well; a
    // single value overwritten by B would give aloneA[0].
    EXPECT_EQ(model->getNextWordId(WordListItem::TIER2), aloneA[1]) << "the cursor of the request";
    answerRequest(3, answerB);
    EXPECT_EQ(model->getTierList(1), aloneB);
    EXPECT_EQ(model->getRequestCategoryId(), 4);
}

TEST_F(WordListModelTest, ARequestMadeByTheDoneDelegateUnderTheSameIdStaysPending)
{
    struct Page {
        WordListModel* model;
        int answered = 0;
        void onDone()
        {
            if (++answered == 1) {
                model->initWordCategoryAsync(3, 1, 30, 0, Delegate0<void>(this, &Page::onDone), 4, 0);
            }
        }
    } page{model.get()};
    model->initWordCategoryAsync(3, 1, 30, 0, Delegate0<void>(&page, &Page::onDone), 4, 0);
    answerRequest(0, answer(4, {1}, {2}, {3}));
    EXPECT_EQ(page.answered, 1);
    // The model has to remove the settled request before it runs the delegate. Removing it
    // afterwards would also drop the new request with the same id.
    EXPECT_TRUE(model->isSignalPending(4));
}

TEST_F(WordListModelTest, HandsOutWordsCyclicallyFromTheStartIndex)
{
    model->initWordCategoryAsync(5, 3, 30, 6, done(), 1, 0);
    answerRequest(0, answer(1, {11, 12, 13, 14}, {21}, {31, 32}));
    const std::vector<int32_t> tier1 = model->getTierList(0);
    EXPECT_EQ(model->getNextWordId(WordListItem::TIER1), tier1[2]) << "cursor 6 of 4 is index 2";
    EXPECT_EQ(model->getNextWordId(WordListItem::TIER1), tier1[3]);
    EXPECT_EQ(model->getNextWordId(WordListItem::TIER1), tier1[0]);
    EXPECT_EQ(model->getNextWordId(WordListItem::TIER2), 21);
    EXPECT_EQ(model->getNextWordId(WordListItem::TIER2), 21);
    EXPECT_EQ(model->getNextWordId(3), 0);
    EXPECT_EQ(model->getNextWordId(-1), 0);

    model->initWordCategoryAsync(5, 3, 30, -1, done(), 2, 0);
    answerRequest(1, answer(2, {11, 12, 13, 14}, {21}, {31, 32}));
    EXPECT_EQ(model->getNextWordId(WordListItem::TIER1), tier1[3]) << "a negative start counts from the end";
}

TEST_F(WordListModelTest, DropsTierEntriesThatNameNoWord)
{
    model->initWordCategoryAsync(5, 3, 30, 0, done(), 1, 0);
    // Text, null and booleans are not numbers, and 0 and negative ids name no word, so these are
    // dropped. 1e12 is a number beyond int32_t: it is capped at 2147483647 and stays, which leaves
    // two ids to shuffle.
    answerRequest(0, R"({"pid": 1, "tier1": [12, "13", null, -4, 0, 1e12, true], "tier2": [5], "tier3": [6]})");
    EXPECT_EQ(model->getTierList(0), shuffledFrom(3, {12, 2147483647}));
}

// The desktop host's answer: its request id put in for "@PID@", as the host does.
TEST_F(WordListModelTest, TakesTheDesktopHostsAnswer)
{
    const std::string fixtures = std::string(QUILL_SOURCE_DIR) + "/host/fixtures/words/";
    std::string text = readTextFile(fixtures + "ids/default.json");
    // The seven characters include the quotes, so the id goes in as a JSON number and not as text.
    text.replace(text.find("\"@PID@\""), 7, "12");
    model->initWordCategoryAsync(9, 31, 30, 0, done(), 12, 0);
    answerRequest(0, text);
    EXPECT_EQ(doneCount, 1);
    std::vector<int32_t> all;
    for (int32_t tier = 0; tier < WordListModel::kTierCount; ++tier) {
        const std::vector<int32_t> ids = model->getTierList(tier);
        EXPECT_EQ(ids.size(), 3u) << tier;
        all.insert(all.end(), ids.begin(), ids.end());
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int32_t>{10, 101, 102, 103, 104, 105, 106, 108, 110}));
}

TEST_F(WordListModelTest, ReadsWordsWithTheCategoryOfTheLastAnswer)
{
    host.answer("getWordListPath", QUILL_WORDS_EN_DB);
    ASSERT_TRUE(model->loadLocaleWordList(""));
    EXPECT_EQ(model->getWordListLocale(), "en");
    EXPECT_EQ(host.last("getWordListPath")->arguments[0], "en");

    // CAT (100): reward_soft 1, category_reward_soft 2.
    model->initWordCategoryAsync(3, 3, 30, 0, done(), 1, 0);
    // The one word sits in each tier, so the random pick can only be CAT. Its reward shows which
    // category the model remembers: 2 through category 3, 1 through the general list.
    answerRequest(0, answer(1, {100}, {100}, {100}));
    WordListItem cat = model->getRandomWord(WordListItem::TIER1);
    EXPECT_EQ(cat.word, "CAT");
    EXPECT_EQ(cat.reward, 2);
    model->initWordCategoryAsync(1, 3, 30, 0, done(), 2, 0);
    answerRequest(1, answer(2, {100}, {100}, {100}));
    EXPECT_EQ(model->getRandomWord(WordListItem::TIER1).reward, 1);

    // An unknown id gives an item with loaded false, and so does 0, which getNextWordId returns
    // for an empty tier.
    EXPECT_FALSE(model->getWordById(0, 3).loaded);
    EXPECT_FALSE(model->getWordById(99999, 3).loaded);
    EXPECT_EQ(model->getTutorialCategory().id, 1000);
    bool found = true;
    model->getCategoryById(4242, found);
    EXPECT_FALSE(found);
}

TEST(WordListModelExclusionsTest, ReadsNumbersUntilTheFirstThingThatIsNotOne)
{
    // A comma must follow its number directly, while spaces may stand before a number: "12 ,40"
    // ends after 12, but "  5" reads 5. A number too large for int32_t ends the reading as well,
    // so the 5 after it is not taken.
    const std::pair<const char*, std::set<int32_t>> cases[] = {
        {"12, 40, 7", {12, 40, 7}},
        {"12,40,7", {12, 40, 7}},
        {"12 ,40", {12}},
        {"", {}},
        {"  5", {5}},
        {"12,,40", {12}},
        {"99999999999, 5", {}},
        {"12, , 7", {12}},
        {"3, x, 4", {3}},
    };
    for (const auto& c : cases) {
        std::map<int32_t, int32_t> read;
        WordListModel::readExclusionText(c.first, read);
        std::set<int32_t> ids;
        for (const auto& entry : read) {
            ids.insert(entry.first);
        }
        EXPECT_EQ(ids, c.second) << '"' << c.first << '"';
    }
}

TEST(WordListModelLettersTest, AlphabetsPerLocale)
{
    // Locale names are compared with their case: FR_FR falls back to the 26 letters of the
    // default, while fr_fr gives 42.
    const std::pair<const char*, size_t> sizes[] = {
        {"", 26},      {"en", 26},    {"da_dk", 29}, {"de_de", 30}, {"es_es", 33}, {"fr_fr", 42},
        {"it_it", 33}, {"nl_nl", 36}, {"no_no", 34}, {"pt_br", 39}, {"sv_se", 31}, {"FR_FR", 26},
    };
    for (const auto& c : sizes) {
        std::vector<std::string> letters{"stale"};
        WordListModel::loadAlphabetForLocale(letters, c.first);
        EXPECT_EQ(letters.size(), c.second) << c.first;
        EXPECT_EQ(letters.front(), "A");
    }
    std::vector<std::string> french;
    WordListModel::loadAlphabetForLocale(french, "fr_fr");
    EXPECT_EQ(french.back(), "\xc5\x93");
}

TEST(WordListModelLettersTest, EncodesAndSplitsCodePoints)
{
    EXPECT_EQ(WordListModel::getStringFromUTF8Code(0x41), "A");
    // The codes cover encodings of one to four bytes. 0xE9 is 11 101001 in bits, so 110 00011 and
    // 10 101001 make c3 a9.
    EXPECT_EQ(WordListModel::getStringFromUTF8Code(0xE9), "\xc3\xa9");
    EXPECT_EQ(WordListModel::getStringFromUTF8Code(0x153), "\xc5\x93");
    EXPECT_EQ(WordListModel::getStringFromUTF8Code(0x20AC), "\xe2\x82\xac");
    EXPECT_EQ(WordListModel::getStringFromUTF8Code(0x1F600), "\xf0\x9f\x98\x80");
    // Surrogates and values above 0x10FFFF are not characters, so they give an empty string.
    EXPECT_EQ(WordListModel::getStringFromUTF8Code(0xD800), "");
    EXPECT_EQ(WordListModel::getStringFromUTF8Code(0x110000), "");

    std::vector<std::string> letters;
    WordListModel::getDiscreteLettersFromUTF8String(letters, "K\xc3\xa4SE");
    EXPECT_EQ(letters, (std::vector<std::string>{"K", "\xc3\xa4", "S", "E"}));
    EXPECT_EQ(WordListModel::getUTF8StringLength("K\xc3\xa4SE"), 4);
}

TEST(WordListModelLettersTest, TextThatIsNotUtf8DoesNotThrow)
{
    // In turn: a lead byte without its follower, a byte UTF-8 does not use, a three-byte letter
    // cut after two, and an encoded surrogate. The split still returns something, and the length
    // has to agree with it.
    for (const char* text : {"\xc3", "\xff", "A\xe2\x82", "\xed\xa0\x80"}) {
        std::vector<std::string> letters;
        EXPECT_NO_THROW(WordListModel::getDiscreteLettersFromUTF8String(letters, text));
        EXPECT_FALSE(letters.empty());
        EXPECT_EQ(WordListModel::getUTF8StringLength(text), int32_t(letters.size()));
    }
}

} // namespace
