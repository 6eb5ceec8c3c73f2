/*
 * Opens a SQLite file for reading, puts limits on it and checks its tables before other code
 * queries them. The constructor sets the limits right after opening, so they hold for the schema
 * check and for later statements alike. All statements of a connection share one step count, which
 * the progress handler raises and nothing resets.
 */
#include "words/WordDatabaseConnection.h"

#include <cstring>
#include <initializer_list>
#include <set>

namespace {

// How many virtual-machine steps pass between two calls of the progress handler.
const int kProgressInterval = 1000;

struct Table {
    const char* name;
    std::initializer_list<const char*> columns;
};

// Has to name every column that a query of the readers selects or filters on, or a file without it
// passes the check and the query fails later.
const Table kTables[] = {
    {"categories", {"category_id", "name", "hidden", "od", "weight", "image", "sponsor_name", "price_hard", "release_date"}},
    {"words",
     {"word_id", "word", "display_word", "weight", "reward_soft", "category_reward_soft", "achievement_ids", "image",
      "country", "tier", "difficulty", "hash", "hidden"}},
    {"wc", {"word_id", "category_id"}},
};

// NULL comes back as a null pointer, from which a std::string must not be built. The copy also
// outlives the statement.
std::string columnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? reinterpret_cast<const char*>(value) : "";
}

} // namespace

WordDatabaseConnection::WordDatabaseConnection(const std::string& path)
{
    if (path.empty()) {
        return;
    }
    // SQLite usually hands back a handle even when opening fails, so it is closed here; the null
    // pointer then marks the connection as unusable.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
        return;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
    sqlite3_progress_handler(db, kProgressInterval, &WordDatabaseConnection::onProgress, this);
}

WordDatabaseConnection::~WordDatabaseConnection()
{
    sqlite3_close(db);
}

int WordDatabaseConnection::onProgress(void* connection)
{
    auto* self = static_cast<WordDatabaseConnection*>(connection);
    // The count stops growing once the bound is reached, so it cannot overflow. In steps of 1000
    // it passes 67108864 at the 67109th call, and from then on each call interrupts the running
    // statement.
    if (self->operations < kMaxOperations) {
        self->operations += kProgressInterval;
    }
    return self->exhausted() ? 1 : 0;
}

std::string WordDatabaseConnection::schemaProblem()
{
    if (db == nullptr) {
        return "it does not open";
    }
    for (const Table& table : kTables) {
        sqlite3_stmt* kind = nullptr;
        sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE name = ?", -1, &kind, nullptr);
        if (kind == nullptr) {
            return sqlite3_errmsg(db);
        }
        // SQLITE_STATIC makes SQLite keep the pointer without copying; the table names are
        // literals and outlive the statement.
        sqlite3_bind_text(kind, 1, table.name, -1, SQLITE_STATIC);
        const bool found = sqlite3_step(kind) == SQLITE_ROW;
        const std::string type = found ? columnText(kind, 0) : "";
        const std::string sql = found ? columnText(kind, 1) : "";
        sqlite3_finalize(kind);
        if (!found) {
            return std::string("it has no table \"") + table.name + "\"";
        }
        // SQLite lists a virtual table with type "table" too, so only the start of its SQL text
        // tells the two apart.
        if (type != "table" || sqlite3_strnicmp(sql.c_str(), "CREATE VIRTUAL", 14) == 0) {
            return std::string("\"") + table.name + "\" is a " + (type == "table" ? "virtual table" : type) +
                   ", not a table";
        }
        std::set<std::string> columns;
        sqlite3_stmt* info = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?)", -1, &info, nullptr);
        sqlite3_bind_text(info, 1, table.name, -1, SQLITE_STATIC);
        // If the statement could not be prepared, the set stays empty and the first expected
        // column is reported as absent.
        while (info != nullptr && sqlite3_step(info) == SQLITE_ROW) {
            columns.insert(columnText(info, 0));
        }
        sqlite3_finalize(info);
        for (const char* column : table.columns) {
            if (columns.count(column) == 0) {
                return std::string("table \"") + table.name + "\" has no column \"" + column + "\"";
            }
        }
    }
    if (exhausted()) {
        return "reading its schema takes too much work";
    }
    return "";
}
