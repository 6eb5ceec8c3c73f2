/*
 * Tests how the word list goes from CSV text to a parsed list, from there to a database file, and
 * back out through the reader the game uses. Hand-written texts pin the parser's quoting and its
 * error messages, the shipped list is compared word by word with the shipped database, and a
 * fixture with two broken rows shows what the row check reports. The last test makes a build fail
 * and looks for leftovers.
 */
#include "WordDatabaseBuilder.h"
#include "WordListCsv.h"

#include "support/FileContents.h"
#include "support/WordDatabaseFixture.h"
#include "words/WordCheckText.h"
#include "words/WordListDB.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

TEST(WordListCsvTest, ReadsBothRecordKindsWithQuotesAndComments)
{
    // The comment line and the empty line are skipped, the first record ends in CRLF and the
    // second in LF, a quoted field may hold a comma, and a doubled quote inside quotes stands for
    // one.
    const std::string text = "# a comment\n"
                             "category,3,\"Cats, dogs\",0,1,5,cats.png,,20,1700000000\r\n"
                             "\n"
                             "word,12,CAT,\"Say \"\"Cat\"\"\",1,2,5,3,7,,0,3\n";
    WordListCsv list;
    std::string error;
    ASSERT_TRUE(list.parse(text, error)) << error;
    ASSERT_EQ(list.categories.size(), 1u);
    EXPECT_EQ(list.categories[0].name, "Cats, dogs");
    EXPECT_EQ(list.categories[0].priceHard, 20);
    EXPECT_EQ(list.categories[0].releaseDate, 1700000000.0);
    ASSERT_EQ(list.words.size(), 1u);
    EXPECT_EQ(list.words[0].displayWord, "Say \"Cat\"");
    EXPECT_EQ(list.words[0].categoryRewardSoft, 7);
    EXPECT_EQ(list.words[0].categoryIds, std::vector<int64_t>{3});
}

TEST(WordListCsvTest, RefusesMalformedRecordsNamingTheLine)
{
    const std::string category = "category,3,Cats,0,1,5,,,0,0\n";
    const std::pair<std::string, std::string> cases[] = {
        {category + "word,12,CAT,Cat,1,1,x,3,7,,0,3\n", "line 2"},
        {category + "word,12,CAT,Cat,1,1,1,3,7,,0\n", "line 2"},
        {category + "word,12,CAT,\"Cat,1,1,1,3,7,,0,3\n", "unterminated"},
        {category + category, "appears twice"},
        {category + "word,12,CAT,Cat,1,1,1,3,7,,0,3\nword,12,DOG,Dog,1,1,1,3,7,,0,3\n", "appears twice"},
        {category + "word,12,CAT,Cat,1,1,1,3,7,,0,3 4\n", "unknown category 4"},
        {"category,3,Cats,0,1,5,,,0,nan\n", "line 1"},
        {"words,1\n", "line 1"},
    };
    for (const auto& c : cases) {
        WordListCsv list;
        std::string error;
        EXPECT_FALSE(list.parse(c.first, error)) << c.first;
        EXPECT_NE(error.find(c.second), std::string::npos) << error;
    }
}

// The database the build makes from the shipped list is read by the core exactly as written:
// every row passes the core's own check, so none turns into the placeholder.
TEST(WordDatabaseBuilderTest, TheCoreReadsEveryShippedWordAsWritten)
{
    WordListCsv list;
    std::string error;
    ASSERT_TRUE(list.parse(readTextFile(QUILL_WORDS_EN_CSV), error)) << error;
    // Without a lower bound, an empty list would pass the loop below unseen.
    ASSERT_GE(list.words.size(), 200u);

    WordListDB db;
    ASSERT_TRUE(db.initialize(QUILL_WORDS_EN_DB));
    for (const WordListCsvWord& w : list.words) {
        WordListItem item;
        ASSERT_TRUE(db.getWordById(int32_t(w.id), 3, item)) << w.id;
        // A row that fails the check still reads as true but carries the placeholder's id, so the
        // id comparison is what catches it.
        EXPECT_EQ(item.id, w.id) << w.word;
        EXPECT_EQ(item.word, w.word);
        EXPECT_EQ(item.displayWord, w.displayWord);
        EXPECT_EQ(item.tier, w.tier);
    }
    for (int32_t fixedRole : {1, 2, 1000}) {
        WordListCategory category;
        EXPECT_TRUE(db.getCategoryById(fixedRole, category)) << fixedRole;
        EXPECT_GT(db.getWordCountInCategory(fixedRole), 0) << fixedRole;
    }
}

TEST(WordDatabaseBuilderTest, CheckReportsEachEditedRow)
{
    WordDatabaseFixture fixture;
    std::vector<WordDatabaseBuilder::BadRow> bad;
    long long rows = 0;
    std::string error;
    // The return value says that the check ran; bad rows come back in the list and do not make it
    // false.
    ASSERT_TRUE(WordDatabaseBuilder::check(fixture.path(), WordDatabaseFixture::kFixtureCheckText, bad, rows, error));
    EXPECT_EQ(rows, 19);
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].wordId, 15); // NULL hash
    EXPECT_EQ(bad[1].wordId, 16); // word edited after hashing
    EXPECT_EQ(bad[1].word, "MOOSE");

    bad.clear();
    ASSERT_TRUE(WordDatabaseBuilder::check(fixture.path(), kWordCheckText, bad, rows, error));
    EXPECT_EQ(bad.size(), 19u) << "another check text fails every row";
}

TEST(WordDatabaseBuilderTest, AFailedBuildLeavesNoFile)
{
    WordListCsv list;
    list.words.resize(2); // two words with the same id
    // The process id keeps test runs at the same time from sharing a path.
    const std::string path = std::string("/tmp/quill-words-failed-") + std::to_string(getpid()) + ".sqlite";
    std::string error;
    EXPECT_FALSE(WordDatabaseBuilder::build(list, kWordCheckText, path, error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    EXPECT_NE(access((path + ".partial").c_str(), F_OK), 0);
}

} // namespace
