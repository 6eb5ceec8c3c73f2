/*
 * Turns rows of the word database into categories and words, and replaces a word whose check value
 * does not match. `initialize` has to come first: it stores the path that each later query opens
 * anew and fills the list of offered ids that `getAllCatetories` walks. A failed open, prepare or
 * step reads like a query without rows, so callers see false, 0 or a shorter list rather than an
 * error. Numbers are clamped while they are read, but the row check works on the stored values.
 */
#include "words/WordListDB.h"

#include "bridge/CSMBridgeGameToApp.h"
#include "framework/CSMLogger.h"
#include "words/WordCheckText.h"
#include "words/WordDatabaseConnection.h"
#include "words/md5.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// The queries take every value as a bound parameter.
const char* const kCategoriesQuery = "SELECT category_id FROM categories WHERE hidden = 0 AND release_date <= ?";
// Has no filter on hidden or release date, so a category that is not offered can still be read by
// its id. The reader addresses columns by their position here, so a new column belongs at the end.
const char* const kCategoryQuery =
    "SELECT category_id, name, hidden, od, weight, image, sponsor_name, price_hard FROM categories "
    "WHERE category_id = ?";
const char* const kWordQuery =
    "SELECT word_id, word, display_word, weight, reward_soft, category_reward_soft, achievement_ids, image, "
    "country, tier, difficulty, hash FROM words WHERE word_id = ?";
const char* const kWordCountQuery =
    "SELECT COUNT(*) FROM words JOIN wc ON words.word_id = wc.word_id WHERE wc.category_id = ? AND "
    "words.hidden = 0";

// One guarded connection and one statement, both released when the query goes out of scope.
class Query {
public:
    Query(const std::string& path, const char* sql) : connection(path)
    {
        // A file that is not a database opens; preparing the first statement finds it out.
        if (connection.get()) {
            sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr);
        }
    }
    // The statement is finalized in the body, before the `connection` member is destroyed: SQLite
    // refuses to close a connection that still has statements.
    ~Query()
    {
        if (connection.exhausted()) {
            CSMLOG(CSMLOG_ERROR, "word database query stopped: it took too much work");
        }
        sqlite3_finalize(statement);
    }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool isReady() const { return statement != nullptr; }
    void bind(int index, int64_t value)
    {
        if (statement) {
            sqlite3_bind_int64(statement, index, value);
        }
    }
    void bind(int index, double value)
    {
        if (statement) {
            sqlite3_bind_double(statement, index, value);
        }
    }
    // False at the end of the rows and also on an error or an interrupted statement. The column
    // readers below may be used only after it has returned true.
    bool step() { return statement && sqlite3_step(statement) == SQLITE_ROW; }

    int64_t integer(int column) const { return sqlite3_column_int64(statement, column); }
    int32_t integer32(int column) const
    {
        return int32_t(std::clamp<int64_t>(integer(column), INT32_MIN, INT32_MAX));
    }
    // Takes the length from SQLite, so a text with an embedded zero byte is kept whole. The text
    // is fetched first because that call may convert the value, which changes its byte count.
    std::string text(int column) const
    {
        const unsigned char* value = sqlite3_column_text(statement, column);
        return value ? std::string(reinterpret_cast<const char*>(value), size_t(sqlite3_column_bytes(statement, column)))
                     : std::string();
    }
    bool isNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

private:
    WordDatabaseConnection connection;
    sqlite3_stmt* statement = nullptr;
};

// A stored -5 becomes 0 and 2500000 becomes 1000000.
int32_t currencyAmount(int64_t stored)
{
    return int32_t(std::clamp<int64_t>(stored, 0, WordListDB::kMaxCurrencyAmount));
}

} // namespace

WordListDB::WordListDB() : checkText(kWordCheckText) {}

WordListDB::WordListDB(std::string checkText) : checkText(std::move(checkText)) {}

WordListDB::~WordListDB() = default;

bool WordListDB::initialize(const std::string& path)
{
    // Stored before the check, so after a refusal the path is already the new one while the ids
    // are still those of the previous file.
    databasePath = path;
    const std::string problem = WordDatabaseConnection(path).schemaProblem();
    if (!problem.empty()) {
        CSMLOG(CSMLOG_INFO, "word database refused: %s: %s", path.c_str(), problem.c_str());
        return false;
    }
    initCategoryIds();
    return true;
}

void WordListDB::initCategoryIds()
{
    initCategoryIds(CSMBridgeGameToApp::getBridge()->serverTimeNow());
}

void WordListDB::initCategoryIds(double serverTime)
{
    // Cleared before the time is checked, so ids from an earlier call do not survive a bad time.
    categoryIds.clear();
    if (!std::isfinite(serverTime)) {
        CSMLOG(CSMLOG_INFO, "server time is not a finite number; no categories offered");
        return;
    }
    Query query(databasePath, kCategoriesQuery);
    query.bind(1, serverTime);
    while (query.step()) {
        categoryIds.push_back(query.integer32(0));
    }
}

// Leaves `out` untouched when there is no such row.
bool WordListDB::getCategoryById(int32_t id, WordListCategory& out) const
{
    Query query(databasePath, kCategoryQuery);
    query.bind(1, int64_t(id));
    if (!query.step()) {
        return false;
    }
    out.id = query.integer32(0);
    out.name = query.text(1);
    out.hidden = query.integer(2) != 0;
    out.order = query.integer32(3);
    // Read as an integer, so a stored 2.7 gives a weight of 2.
    out.weight = float(query.integer(4));
    out.image = query.text(5);
    out.sponsorName = query.text(6);
    out.priceHard = currencyAmount(query.integer(7));
    return true;
}

// Appends to `out` without clearing it, one entry per offered id; an id whose row cannot be read
// adds a default category.
void WordListDB::getAllCatetories(std::vector<WordListCategory>& out) const
{
    for (int32_t id : categoryIds) {
        WordListCategory category;
        getCategoryById(id, category);
        out.push_back(category);
    }
}

bool WordListDB::getWordById(int32_t id, int32_t categoryId, WordListItem& out) const
{
    Query query(databasePath, kWordQuery);
    query.bind(1, int64_t(id));
    if (!query.step()) {
        return false;
    }
    // The row check needs these values as stored: a clamped reward or id would give a different
    // text and fail a valid row.
    const int64_t storedId = query.integer(0);
    const int64_t rewardSoft = query.integer(4);
    const int64_t categoryRewardSoft = query.integer(5);

    out.id = query.integer32(0);
    out.word = query.text(1);
    out.weight = float(query.integer(3));
    // The category reward falls back to the word's own reward, and that to 1, so a word pays at
    // least 1. Category 7 with rewards 0 and 15 pays 15; category 1 ignores the category reward.
    out.reward = categoryId > 2 ? currencyAmount(categoryRewardSoft) : 0;
    if (out.reward == 0) {
        out.reward = currencyAmount(rewardSoft);
    }
    if (out.reward == 0) {
        out.reward = 1;
    }
    out.image = query.text(7);
    out.tier = query.integer32(9);
    out.difficulty = query.integer32(10);
    out.displayWord = query.text(2);

    const bool checked = !query.isNull(11) &&
                         query.text(11) == computeRowHash(checkText, storedId, out.word, out.displayWord, out.weight,
                                                          rewardSoft, categoryRewardSoft);
    // A row without a hash fails as well. Only these four fields are replaced; weight, image, tier
    // and difficulty stay those of the row, and the call still returns true.
    if (!checked) {
        out.id = kPlaceholderWordId;
        out.word = "CHEAT";
        out.displayWord = "Cheat";
        out.reward = 1;
    }
    out.loaded = true;
    return true;
}

// Hidden words do not count. A failed query gives 0, the same as an empty category.
int32_t WordListDB::getWordCountInCategory(int32_t id) const
{
    Query query(databasePath, kWordCountQuery);
    query.bind(1, int64_t(id));
    return query.step() ? query.integer32(0) : 0;
}

std::string WordListDB::computeRowHash(const std::string& checkText, int64_t id, const std::string& word,
                                       const std::string& displayWord, float weight, int64_t rewardSoft,
                                       int64_t categoryRewardSoft)
{
    char number[32];
    std::string text = checkText;
    text += std::to_string(id);
    text += word;
    text += displayWord;
    // Id 12, "cat", "Cat", weight 3 and rewards 10 and 20 append "12catCat31020" to the check
    // text. "%g" keeps six significant digits, so 1234567 is written as 1.23457e+06; another
    // format or field order would make stored hashes fail.
    std::snprintf(number, sizeof number, "%g", double(weight));
    text += number;
    text += std::to_string(rewardSoft);
    text += std::to_string(categoryRewardSoft);
    return md5(text);
}
