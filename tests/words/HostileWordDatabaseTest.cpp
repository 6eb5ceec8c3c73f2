// Word database files the host names but nobody checked: tables replaced by views over endless
// recursive queries, missing columns, files that are no database. Each is refused at opening with
// its reason logged, or has its queries stopped by the work bound; none loops or grows without end.

#include "words/WordDatabaseConnection.h"
#include "words/WordListDB.h"

#include "support/LogCapture.h"
#include "support/RecordingBridge.h"
#include "support/WordDatabaseFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Fixture = WordDatabaseFixture;

// A view with the columns of `table` over a recursive query that never ends.
std::string endlessView(const std::string& table, const std::string& columns)
{
    return "DROP TABLE " + table + "; CREATE VIEW " + table + " AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL " +
           "SELECT i + 1 FROM n) SELECT " + columns + " FROM n;";
}

const char* const kCategoryColumns =
    "i AS category_id, 'x' AS name, 0 AS hidden, 0 AS od, 1 AS weight, '' AS image, '' AS sponsor_name, "
    "0 AS price_hard, 0 AS release_date";
const char* const kWordColumns =
    "i AS word_id, 'W' AS word, '' AS display_word, 1 AS weight, 1 AS reward_soft, 1 AS category_reward_soft, "
    "'' AS achievement_ids, '' AS image, '' AS country, 1 AS tier, 1 AS difficulty, '' AS hash, 0 AS hidden";

TEST(HostileWordDatabaseTest, FilesWithoutTheWordTablesAreRefusedWithTheirReason)
{
    RecordingBridge host;
    host.answer("serverTimeNow", Fixture::kFixtureServerTime);
    const struct {
        std::string sql;
        const char* reason;
    } rows[] = {
        {endlessView("categories", kCategoryColumns), "\"categories\" is a view, not a table"},
        {endlessView("words", kWordColumns), "\"words\" is a view, not a table"},
        {"DROP TABLE wc; CREATE VIEW wc AS SELECT word_id, 1 AS category_id FROM words;", "\"wc\" is a view"},
        {"ALTER TABLE words DROP COLUMN hash;", "table \"words\" has no column \"hash\""},
        {"DROP TABLE wc;", "it has no table \"wc\""},
    };
    for (const auto& row : rows) {
        Fixture fixture(row.sql);
        LogCapture log;
        WordListDB db(Fixture::kFixtureCheckText);
        EXPECT_FALSE(db.initialize(fixture.path())) << row.sql;
        EXPECT_EQ(log.count("CSMLOG", std::string("word database refused: ") + fixture.path() + ": " + row.reason), 1u)
            << row.sql;
        EXPECT_TRUE(db.getCategoryIds().empty()) << row.sql;
    }

    // Not a database at all.
    const std::string path = testing::TempDir() + "/not-a-database.sqlite";
    std::ofstream(path) << "this is a word list, honestly";
    LogCapture log;
    WordListDB db(Fixture::kFixtureCheckText);
    EXPECT_FALSE(db.initialize(path));
    EXPECT_EQ(log.count("CSMLOG", "not-a-database.sqlite: file is not a database"), 1u);
}

TEST(HostileWordDatabaseTest, AFileReplacedAfterOpeningHasItsEndlessQueriesStopped)
{
    RecordingBridge host;
    Fixture fixture;
    WordListDB db(Fixture::kFixtureCheckText);
    ASSERT_TRUE(db.initialize(fixture.path()));
    db.initCategoryIds(Fixture::kFixtureServerTime);
    ASSERT_FALSE(db.getCategoryIds().empty());

    // The host may swap the file between two calls; the readers then meet the views.
    fixture.execute(endlessView("categories", kCategoryColumns) + endlessView("words", kWordColumns));
    LogCapture log;
    db.initCategoryIds(Fixture::kFixtureServerTime);
    EXPECT_LT(db.getCategoryIds().size(), std::size_t(WordDatabaseConnection::kMaxOperations / 4));
    WordListItem word;
    // The first word is found at once; an id the endless view never reaches runs into the bound.
    EXPECT_FALSE(db.getWordById(-5, 3, word));
    EXPECT_EQ(db.getWordCountInCategory(3), 0);
    EXPECT_GE(log.count("CSMLOG", "word database query stopped: it took too much work"), 2u);
}

} // namespace
