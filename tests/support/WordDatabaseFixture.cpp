/*
 * Makes a uniquely named temporary file, fills it from the shared SQL script, runs a test's own
 * SQL on top and removes the file when the fixture goes. Each run of SQL opens and closes its own
 * connection, so none stays open between calls.
 */
#include "support/WordDatabaseFixture.h"

#include "support/FileContents.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

WordDatabaseFixture::WordDatabaseFixture(const std::string& extraSql)
{
    char name[] = "/tmp/quill-words-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) {
        throw std::runtime_error("cannot make a temporary word database");
    }
    close(fd);
    filePath = name;
    execute(readTextFile(std::string(QUILL_SOURCE_DIR) + "/tests/words/fixture.sql"));
    if (!extraSql.empty()) {
        execute(extraSql);
    }
}

WordDatabaseFixture::~WordDatabaseFixture()
{
    std::remove(filePath.c_str());
}

void WordDatabaseFixture::execute(const std::string& sql) const
{
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(filePath.c_str(), &db);
    char* error = nullptr;
    const int ran = opened == SQLITE_OK ? sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) : opened;
    // The error text is SQLite's own memory, so it is copied before sqlite3_free releases it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (ran != SQLITE_OK) {
        throw std::runtime_error("word fixture SQL failed: " + message);
    }
}
