/*
 * Writes a word list into a new SQLite database, verifies the row checks of an existing one, and
 * looks for doubtful rows. Building happens in a neighbouring ".partial" file that is renamed into
 * place only after the commit and close, so a failure leaves the previous database as it was. The
 * row check is computed from the same six values in writing and in checking, and the two places
 * must stay in step. Statement owns the prepared statements, which have to be finalized before
 * their connection closes.
 */
#include "WordDatabaseBuilder.h"

#include "words/WordDatabaseConnection.h"
#include "words/WordListDB.h"

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

// The inserts in writeAll name no columns, so the order of columns here decides where each bound
// value lands. A column added or moved here needs the same change there.
const char* const kSchema =
    "CREATE TABLE categories(category_id INTEGER PRIMARY KEY, name TEXT, hidden INTEGER NOT NULL DEFAULT 0,"
    " od INTEGER DEFAULT 0, weight INTEGER DEFAULT 0, image TEXT, sponsor_name TEXT,"
    " price_hard INTEGER DEFAULT 0, release_date REAL DEFAULT 0);"
    "CREATE TABLE words(word_id INTEGER PRIMARY KEY, word TEXT, display_word TEXT, weight INTEGER DEFAULT 1,"
    " reward_soft INTEGER DEFAULT 0, category_reward_soft INTEGER DEFAULT 0, achievement_ids TEXT,"
    " image TEXT, country TEXT, tier INTEGER, difficulty INTEGER, hash TEXT, hidden INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE wc(word_id INTEGER NOT NULL, category_id INTEGER NOT NULL);"
    // The word count of a category runs once per category whenever categories are chosen.
    "CREATE INDEX wc_category ON wc(category_id, word_id);";

// Owns one prepared statement for repeated use: bind every parameter, run, then bind again for the
// next row. Bindings survive a reset, so a parameter left unbound would repeat the previous row's
// value.
class Statement {
public:
    // When the SQL cannot be prepared, `statement` stays null: `get` then returns null, `run`
    // returns false, and finalizing it does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement; }
    void bindInteger(int index, long long value) { sqlite3_bind_int64(statement, index, value); }
    void bindNumber(int index, double value) { sqlite3_bind_double(statement, index, value); }
    // An empty text is stored as NULL, as the core reads NULL texts as empty.
    void bindText(int index, const std::string& value)
    {
        if (value.empty()) {
            sqlite3_bind_null(statement, index);
        } else {
            // SQLITE_TRANSIENT makes SQLite copy the text. That is needed because a caller may
            // pass a temporary, such as a freshly computed hash, that is gone before `run`.
            sqlite3_bind_text(statement, index, value.data(), int(value.size()), SQLITE_TRANSIENT);
        }
    }
    bool run()
    {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        // Without the reset the statement could not take new bindings for the next row.
        sqlite3_reset(statement);
        return done;
    }

private:
    sqlite3_stmt* statement = nullptr;
};

// Reads a NULL column as an empty string, the counterpart of bindText storing empty text as NULL.
std::string text(sqlite3_stmt* statement, int column)
{
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? reinterpret_cast<const char*>(value) : "";
}

// Creates the schema and inserts all rows in one transaction, which also spares a commit for each
// row. On failure it returns with the transaction open; `build` then closes the connection, which
// rolls it back, and deletes the partial file.
bool writeAll(sqlite3* db, const WordListCsv& list, const std::string& checkText, std::string& error)
{
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    Statement category(db, "INSERT INTO categories VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const WordListCsvCategory& c : list.categories) {
        category.bindInteger(1, c.id);
        category.bindText(2, c.name);
        category.bindInteger(3, c.hidden);
        category.bindInteger(4, c.order);
        category.bindInteger(5, c.weight);
        category.bindText(6, c.image);
        category.bindText(7, c.sponsorName);
        category.bindInteger(8, c.priceHard);
        category.bindNumber(9, c.releaseDate);
        if (!category.run()) {
            error = "category " + std::to_string(c.id) + ": " + sqlite3_errmsg(db);
            return false;
        }
    }
    // The two NULLs fill achievement_ids and country, so the numbering skips them: parameter 7 is
    // the image, the eighth column, and parameter 8 is the tier, the tenth.
    Statement word(db, "INSERT INTO words VALUES(?, ?, ?, ?, ?, ?, NULL, ?, NULL, ?, ?, ?, ?)");
    Statement link(db, "INSERT INTO wc VALUES(?, ?)");
    for (const WordListCsvWord& w : list.words) {
        word.bindInteger(1, w.id);
        word.bindText(2, w.word);
        word.bindText(3, w.displayWord);
        word.bindInteger(4, w.weight);
        word.bindInteger(5, w.rewardSoft);
        word.bindInteger(6, w.categoryRewardSoft);
        word.bindText(7, w.image);
        word.bindInteger(8, w.tier);
        word.bindInteger(9, w.difficulty);
        // Covers the id, both texts, the weight and the two rewards. Tier, difficulty, image,
        // hidden flag and links are outside it, so a change to those does not show in `check`.
        word.bindText(10, WordListDB::computeRowHash(checkText, w.id, w.word, w.displayWord, float(w.weight),
                                                     w.rewardSoft, w.categoryRewardSoft));
        word.bindInteger(11, w.hidden);
        if (!word.run()) {
            error = "word " + std::to_string(w.id) + ": " + sqlite3_errmsg(db);
            return false;
        }
        // A word without categories gets its row but no links. The table has no uniqueness rule,
        // so a repeated category id is stored twice, which findDoubts reports.
        for (int64_t categoryId : w.categoryIds) {
            link.bindInteger(1, w.id);
            link.bindInteger(2, categoryId);
            if (!link.run()) {
                error = "word " + std::to_string(w.id) + ": " + sqlite3_errmsg(db);
                return false;
            }
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

} // namespace

bool WordDatabaseBuilder::build(const WordListCsv& list, const std::string& checkText, const std::string& path,
                                std::string& error)
{
    const std::string partial = path + ".partial";
    // A partial file left from an earlier run would already hold the tables, and creating them
    // again would fail.
    std::remove(partial.c_str());
    sqlite3* db = nullptr;
    bool written = sqlite3_open_v2(partial.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                   SQLITE_OK;
    if (!written) {
        // SQLite normally hands back a connection even when opening fails, so the message can be
        // read from it and it still has to be closed below.
        error = "cannot create " + partial + ": " + sqlite3_errmsg(db);
    } else {
        written = writeAll(db, list, checkText, error);
    }
    sqlite3_close(db);
    // The file is closed before it is renamed. Both names are in the same folder, so the rename
    // replaces an existing database in one step.
    if (written && std::rename(partial.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path;
        written = false;
    }
    if (!written) {
        std::remove(partial.c_str());
    }
    return written;
}

// Returns true whenever the file could be read, even with mismatching rows, so callers must look
// at `bad` too. New entries are appended to `bad` without clearing it, while `rowCount` starts
// again from zero.
bool WordDatabaseBuilder::check(const std::string& path, const std::string& checkText, std::vector<BadRow>& bad,
                                long long& rowCount, std::string& error)
{
    WordDatabaseConnection connection(path);
    sqlite3* db = connection.get();
    rowCount = 0;
    std::string problem = connection.schemaProblem();
    bool readable = problem.empty();
    if (readable) {
        Statement rows(db, "SELECT word_id, word, display_word, weight, reward_soft, category_reward_soft, hash "
                           "FROM words ORDER BY word_id");
        // A query that cannot be prepared leaves `problem` empty, so the error below takes
        // SQLite's own message.
        readable = rows.get() != nullptr;
        while (readable && sqlite3_step(rows.get()) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.get();
            ++rowCount;
            const long long id = sqlite3_column_int64(s, 0);
            const std::string word = text(s, 1);
            // The type is asked for before `text` reads the column, because SQLite leaves it
            // undefined after a conversion. It also tells a missing hash from an empty one, which
            // `text` would both return as "".
            const bool hashMissing = sqlite3_column_type(s, 6) == SQLITE_NULL;
            // Takes the same values in the same order as writeAll, including the weight as a
            // float. A display word stored as NULL comes back empty and so gives the hash it was
            // written with.
            const std::string expected = WordListDB::computeRowHash(
                checkText, id, word, text(s, 2), float(sqlite3_column_int64(s, 3)), sqlite3_column_int64(s, 4),
                sqlite3_column_int64(s, 5));
            if (hashMissing) {
                bad.push_back({id, word, "no row check"});
            } else if (text(s, 6) != expected) {
                bad.push_back({id, word, "row check does not match"});
            }
        }
    }
    // A scan stopped by the work limit leaves the loop just as the last row does, so it has to be
    // told apart here or a partly checked file would pass as read.
    if (readable && connection.exhausted()) {
        readable = false;
        problem = "reading it takes too much work";
    }
    if (!readable) {
        error = path + " is not a word database: " + (problem.empty() ? sqlite3_errmsg(db) : problem);
    }
    return readable;
}

// Runs a table of queries, each paired with a function that turns a row into a warning. Warnings
// come out grouped by query in table order, and sorted by id within each group.
std::vector<std::string> WordDatabaseBuilder::findDoubts(const std::string& path)
{
    using Row = std::function<std::string(long long, long long, const std::string&)>;
    const auto link = [](long long word, long long category) {
        return "link of word " + std::to_string(word) + " to category " + std::to_string(category) + ": ";
    };
    // Each query gives two numbers and a text per row; its function words the warning.
    const std::pair<const char*, Row> queries[] = {
        {"SELECT wc.word_id, wc.category_id, '' FROM wc LEFT JOIN words ON words.word_id = wc.word_id "
         "WHERE words.word_id IS NULL ORDER BY wc.word_id, wc.category_id",
         [&](long long word, long long category, const std::string&) {
             // The left join keeps links without a partner and fills the word's columns with NULL,
             // which is what the query selects.
             return link(word, category) + "there is no word " + std::to_string(word);
         }},
        {"SELECT wc.word_id, wc.category_id, '' FROM wc LEFT JOIN categories ON categories.category_id = "
         "wc.category_id WHERE categories.category_id IS NULL ORDER BY wc.word_id, wc.category_id",
         [&](long long word, long long category, const std::string&) {
             return link(word, category) + "there is no category " + std::to_string(category);
         }},
        {"SELECT word_id, category_id, COUNT(*) FROM wc GROUP BY word_id, category_id HAVING COUNT(*) > 1 "
         "ORDER BY word_id, category_id",
         [&](long long word, long long category, const std::string& count) {
             // The count is read through the text column, giving for example "link of word 12 to
             // category 3: given 2 times". It matters because the join in WordIdsAnswer returns
             // the word once per link.
             return link(word, category) + "given " + count + " times";
         }},
        {"SELECT word_id, tier, word FROM words WHERE tier IS NULL OR tier NOT BETWEEN 1 AND 3 ORDER BY word_id",
         [](long long word, long long tier, const std::string& text) {
             // A NULL tier is read as the integer 0, so it is reported as "tier 0". WordIdsAnswer
             // leaves out words with such tiers.
             return "word " + std::to_string(word) + " \"" + text + "\": tier " + std::to_string(tier) +
                    " is outside 1 to 3";
         }},
        {"SELECT word_id, hidden, word FROM words WHERE hidden NOT IN (0, 1) ORDER BY word_id",
         [](long long word, long long hidden, const std::string& text) {
             // WordIdsAnswer takes only words whose flag equals 0, so a word with flag 2 is left
             // out there like a hidden one.
             return "word " + std::to_string(word) + " \"" + text + "\": hidden flag " + std::to_string(hidden) +
                    " is neither 0 nor 1";
         }},
        {"SELECT category_id, hidden, name FROM categories WHERE hidden NOT IN (0, 1) ORDER BY category_id",
         [](long long category, long long hidden, const std::string& name) {
             return "category " + std::to_string(category) + " \"" + name + "\": hidden flag " +
                    std::to_string(hidden) + " is neither 0 nor 1";
         }},
    };
    std::vector<std::string> warnings;
    WordDatabaseConnection connection(path);
    if (sqlite3* db = connection.get()) {
        for (const auto& query : queries) {
            Statement rows(db, query.first);
            // A query that cannot be prepared, for instance because a table is absent, adds no
            // warnings and the next one still runs.
            while (rows.get() != nullptr && sqlite3_step(rows.get()) == SQLITE_ROW) {
                warnings.push_back(query.second(sqlite3_column_int64(rows.get(), 0),
                                                sqlite3_column_int64(rows.get(), 1), text(rows.get(), 2)));
            }
        }
    }
    return warnings;
}
