#pragma once

#include <string>

// A word database built for one test from an SQL script, in a temporary file removed afterwards.
// The shared fixture (tests/words/fixture.sql) holds row checks made with kFixtureCheckText and
// offers its released categories at kFixtureServerTime.
class WordDatabaseFixture {
public:
    static constexpr const char* kFixtureCheckText = "00000000-0000-0000-0000-000000000000";
    static constexpr double kFixtureServerTime = 1700000000.0;

    // Builds the shared fixture, then runs `extraSql` on it (to edit rows for one test).
    explicit WordDatabaseFixture(const std::string& extraSql = std::string());
    ~WordDatabaseFixture();
    WordDatabaseFixture(const WordDatabaseFixture&) = delete;
    WordDatabaseFixture& operator=(const WordDatabaseFixture&) = delete;

    const std::string& path() const { return filePath; }
    // Runs more SQL on the database file (the core's reads see it on their next call).
    void execute(const std::string& sql) const;

private:
    std::string filePath;
};
