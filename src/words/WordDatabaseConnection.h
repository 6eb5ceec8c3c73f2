// words/WordDatabaseConnection.h
#pragma once

// One connection to a word database file, which the host names and so is untrusted. It opens
// read-only, with the schema untrusted (no function with side effects runs from a view or a
// trigger of the file) and defensive, its strings and blobs capped at kMaxValueBytes, and the
// work of its statements bounded: once kMaxOperations virtual-machine steps have run on it, every
// statement stops with SQLITE_INTERRUPT, so a view over an endless recursive query ends instead
// of looping while its memory grows. `schemaProblem` tells whether the file has the tables and
// columns the readers use, as real tables. Closed when it goes, even when the open failed.

#include <sqlite3.h>

#include <string>

class WordDatabaseConnection {
public:
    static constexpr long kMaxOperations = 1L << 26;
    static constexpr int kMaxValueBytes = 1 << 20;

    explicit WordDatabaseConnection(const std::string& path);
    ~WordDatabaseConnection();
    WordDatabaseConnection(const WordDatabaseConnection&) = delete;
    WordDatabaseConnection& operator=(const WordDatabaseConnection&) = delete;

    // Null when the file did not open (an empty path never opens: SQLite would make a
    // temporary database of it).
    sqlite3* get() const { return db; }
    // True once the work bound has stopped a statement.
    bool exhausted() const { return operations >= kMaxOperations; }
    // Empty when the tables "categories", "words" and "wc" are tables (not views or virtual
    // tables) with every column the readers use; otherwise what is wrong, for the log.
    std::string schemaProblem();

private:
    static int onProgress(void* connection);

    sqlite3* db = nullptr;
    long operations = 0;
};
