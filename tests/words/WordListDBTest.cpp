/*
 * Tests the reader of the word database against a small fixture file whose rows are hashed with a
 * check text of their own. A database is opened with initialize, initCategoryIds then picks the
 * categories on offer for a server time, and the lookups by id read rows from the file. Rows whose
 * hash does not match come back as a placeholder word, while missing rows make the lookup return
 * false. The last tests cover files that do not open and the hash itself.
 */
#include "words/WordListDB.h"

#include "support/RecordingBridge.h"
#include "support/WordDatabaseFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Fixture = WordDatabaseFixture;

// Gives each test an open database with the categories released at the fixture's server time.
class WordListDBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure here is fatal in SetUp, so googletest skips the test body instead of running
        // it on a closed database.
        ASSERT_TRUE(db.initialize(fixture.path()));
        db.initCategoryIds(Fixture::kFixtureServerTime);
    }

    Fixture fixture;
    // The hashes in the fixture were made with this check text; with another one the rows would
    // fail the check.
    WordListDB db{Fixture::kFixtureCheckText};
};

TEST_F(WordListDBTest, ListsVisibleCategoriesReleasedByTheServerTime)
{
    // 7 is released exactly at the server time, 10 one second later; 8 is hidden.
    EXPECT_EQ(db.getCategoryIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 1000}));
    // One second later category 10 is out too; half a second before, 7 is not yet, so the limit is
    // inclusive and fractions count.
    db.initCategoryIds(Fixture::kFixtureServerTime + 1);
    EXPECT_EQ(db.getCategoryIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 10, 1000}));
    db.initCategoryIds(Fixture::kFixtureServerTime - 0.5);
    EXPECT_EQ(db.getCategoryIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 1000}));
}

TEST(WordListDBBasicsTest, AsksTheHostForTheServerTime)
{
    Fixture fixture;
    RecordingBridge host;
    host.answer("serverTimeNow", Fixture::kFixtureServerTime - 1);
    WordListDB db(Fixture::kFixtureCheckText);
    ASSERT_TRUE(db.initialize(fixture.path()));
    // initialize has asked for the time once by itself; initCategoryIds without an argument asks
    // again and so sees the new answer.
    EXPECT_EQ(host.count("serverTimeNow"), 1u);
    EXPECT_EQ(db.getCategoryIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 1000}));
    host.answer("serverTimeNow", Fixture::kFixtureServerTime);
    db.initCategoryIds();
    EXPECT_EQ(db.getCategoryIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 1000}));
}

TEST_F(WordListDBTest, AServerTimeThatIsNotANumberOffersNothing)
{
    // Infinity needs a check of its own: it is later than any release date, so a plain comparison
    // would let unreleased categories in.
    for (double time : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        db.initCategoryIds(time);
        EXPECT_TRUE(db.getCategoryIds().empty()) << time;
    }
}

TEST_F(WordListDBTest, ReadsACategoryWithNullTextsAsEmpty)
{
    WordListCategory music;
    ASSERT_TRUE(db.getCategoryById(7, music));
    EXPECT_EQ(music.id, 7);
    EXPECT_EQ(music.name, "Music");
    EXPECT_FALSE(music.hidden);
    EXPECT_EQ(music.order, 5);
    EXPECT_EQ(music.weight, 3.0f);
    EXPECT_EQ(music.image, "music.png");
    EXPECT_EQ(music.sponsorName, "Acme Drums");
    EXPECT_EQ(music.priceHard, 50);
    EXPECT_EQ(music.priceSoft, 0);

    WordListCategory unnamed;
    ASSERT_TRUE(db.getCategoryById(5, unnamed));
    EXPECT_EQ(unnamed.name, "");
    EXPECT_EQ(unnamed.image, "");
    EXPECT_EQ(unnamed.sponsorName, "");
}

TEST_F(WordListDBTest, KeepsPricesWithinRange)
{
    WordListCategory category;
    // A hidden category is left out of the list but can still be read by its id.
    ASSERT_TRUE(db.getCategoryById(8, category));
    EXPECT_TRUE(category.hidden);
    EXPECT_EQ(category.priceHard, WordListDB::kMaxCurrencyAmount);
    ASSERT_TRUE(db.getCategoryById(10, category));
    EXPECT_EQ(category.priceHard, 0);
}

TEST_F(WordListDBTest, AMissingRowLeavesTheOutputAsItWas)
{
    WordListCategory category;
    category.name = "kept";
    EXPECT_FALSE(db.getCategoryById(999, category));
    EXPECT_EQ(category.name, "kept");

    WordListItem item;
    item.word = "kept";
    EXPECT_FALSE(db.getWordById(999, 3, item));
    EXPECT_EQ(item.word, "kept");
    // loaded tells this case from a failed row check, where the placeholder comes back with loaded
    // set.
    EXPECT_FALSE(item.loaded);
}

TEST_F(WordListDBTest, GetAllCatetoriesReadsTheListedCategoriesInOrder)
{
    std::vector<WordListCategory> all;
    db.getAllCatetories(all);
    std::vector<int32_t> ids;
    for (const WordListCategory& c : all) {
        ids.push_back(c.id);
    }
    EXPECT_EQ(ids, db.getCategoryIds());
    EXPECT_EQ(all[3].name, "Food");
}

struct WordCase {
    int32_t id;
    int32_t categoryId;
    // Differs from id where the row check fails and the placeholder takes the word's place.
    int32_t expectedId;
    const char* word;
    const char* displayWord;
    int32_t reward;
};

TEST_F(WordListDBTest, ReadsWordsWithTheRewardRuleAndTheRowCheck)
{
    const WordCase cases[] = {
        // reward_soft 3, category_reward_soft 7: the category reward from category 3 on.
        {12, 3, 12, "CAT", "Cat", 7},
        {12, 1, 12, "CAT", "Cat", 3},
        {12, 2, 12, "CAT", "Cat", 3},
        // Both rewards 0: 1.
        {13, 4, 13, "K\xc3\xa4SE", "K\xc3\xa4se", 1},
        // A NULL display word reads as empty and is checked as empty; a weight of 1e+06 checks.
        {14, 1, 14, "HOUSE", "", 2},
        // NULL hash and a word edited after its hash was made: the placeholder.
        {15, 3, WordListDB::kPlaceholderWordId, "CHEAT", "Cheat", 1},
        {16, 3, WordListDB::kPlaceholderWordId, "CHEAT", "Cheat", 1},
        // Out-of-range rewards never reach the game: capped, and a negative one counts as none.
        {30, 3, 30, "GOLD", "Gold", WordListDB::kMaxCurrencyAmount},
        {30, 1, 30, "GOLD", "Gold", 1},
    };
    for (const WordCase& c : cases) {
        WordListItem item;
        ASSERT_TRUE(db.getWordById(c.id, c.categoryId, item)) << c.id;
        EXPECT_TRUE(item.loaded);
        EXPECT_EQ(item.id, c.expectedId) << c.id;
        EXPECT_EQ(item.word, c.word) << c.id;
        EXPECT_EQ(item.displayWord, c.displayWord) << c.id;
        EXPECT_EQ(item.reward, c.reward) << c.id << " in category " << c.categoryId;
    }
}

TEST_F(WordListDBTest, ReadsTheOtherWordFields)
{
    WordListItem cat;
    ASSERT_TRUE(db.getWordById(12, 3, cat));
    EXPECT_EQ(cat.weight, 5.0f);
    EXPECT_EQ(cat.image, "cat.png");
    EXPECT_EQ(cat.tier, 1);
    EXPECT_EQ(cat.difficulty, 1);

    WordListItem house;
    ASSERT_TRUE(db.getWordById(14, 1, house));
    EXPECT_EQ(house.weight, 1000000.0f);
    EXPECT_EQ(house.image, "");
    EXPECT_EQ(house.tier, 3);
}

TEST_F(WordListDBTest, AnEditOfAnyCheckedFieldMakesThePlaceholder)
{
    const char* edits[] = {
        "UPDATE words SET display_word = 'Kat' WHERE word_id = 12",
        "UPDATE words SET weight = 6 WHERE word_id = 12",
        "UPDATE words SET reward_soft = 300 WHERE word_id = 12",
        "UPDATE words SET category_reward_soft = 70 WHERE word_id = 12",
        "UPDATE words SET hash = upper(hash) WHERE word_id = 12",
    };
    for (const char* edit : edits) {
        // A fresh file for each edit, so that one changed field alone has to break the check. The
        // last edit changes only the case of the hash, which must match exactly.
        Fixture edited(edit);
        WordListItem item;
        ASSERT_TRUE(db.initialize(edited.path()));
        ASSERT_TRUE(db.getWordById(12, 3, item));
        EXPECT_EQ(item.id, WordListDB::kPlaceholderWordId) << edit;
    }
}

TEST_F(WordListDBTest, CountsTheVisibleWordsOfACategory)
{
    EXPECT_EQ(db.getWordCountInCategory(3), 5);
    EXPECT_EQ(db.getWordCountInCategory(5), 2); // one of its three words is hidden
    EXPECT_EQ(db.getWordCountInCategory(1), 4);
    EXPECT_EQ(db.getWordCountInCategory(999), 0);
}

TEST_F(WordListDBTest, SeesAFileReplacedBetweenTwoCalls)
{
    EXPECT_EQ(db.getWordCountInCategory(6), 3);
    // None of the new row's values is a hash, yet the row counts: counting does not run the row
    // check, and the number is read anew from the file.
    fixture.execute("INSERT INTO words VALUES(40, 'COMET', 'Comet', 1, 1, 1, NULL, NULL, NULL, 1, 1, NULL, 0);"
                    "INSERT INTO wc VALUES(40, 6);");
    EXPECT_EQ(db.getWordCountInCategory(6), 4);
}

TEST(WordListDBBasicsTest, AFileThatIsNotADatabaseDoesNotInitialize)
{
    Fixture fixture;
    WordListDB db(Fixture::kFixtureCheckText);
    ASSERT_TRUE(db.initialize(fixture.path()));
    db.initCategoryIds(Fixture::kFixtureServerTime);
    const std::vector<int32_t> before = db.getCategoryIds();

    const std::string junk = std::string(QUILL_SOURCE_DIR) + "/tests/words/fixture.sql";
    // A path that does not exist, a text file and an empty path must all fail. The list of
    // category ids then stays as it was, but words no longer read and counts are 0, so a caller
    // cannot take the old ids as a sign of an open file.
    for (const std::string& path : {std::string("/nonexistent/en.sqlite"), junk, std::string()}) {
        EXPECT_FALSE(db.initialize(path)) << path;
        EXPECT_EQ(db.getCategoryIds(), before);
        WordListItem item;
        EXPECT_FALSE(db.getWordById(12, 3, item));
        EXPECT_EQ(db.getWordCountInCategory(3), 0);
    }
}

TEST(WordListDBBasicsTest, ComputeRowHashWritesTheWeightLikePrintfG)
{
    // Texts from an independent implementation with the fixture's check text.
    EXPECT_EQ(WordListDB::computeRowHash(Fixture::kFixtureCheckText, 12, "CAT", "Cat", 5.0f, 3, 7),
              "f5f649dee68a24496f90828c2ef664dd");
    // %g keeps six significant digits, so 1000000 is written as 1e+06, while 5 stays 5. Another
    // way of writing the weight would change the hashed text and fail intact rows.
    EXPECT_EQ(WordListDB::computeRowHash(Fixture::kFixtureCheckText, 14, "HOUSE", "", 1000000.0f, 2, 0),
              "7c3cab8395c4d8c667280637ab51fa2f");
}

} // namespace
