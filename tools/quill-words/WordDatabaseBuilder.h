#pragma once

#include "WordListCsv.h"

#include <string>
#include <vector>

// Writes and verifies word databases in the schema the core reads. The row check of every word is
// computed with the same function the core verifies it with, from the given check text.
namespace WordDatabaseBuilder {

// Writes `list` to a new database at `path` (replacing the file only once it is complete).
bool build(const WordListCsv& list, const std::string& checkText, const std::string& path, std::string& error);

struct BadRow {
    long long wordId;
    std::string word;
    std::string reason;
};

// Verifies every word row; false with `error` when the file cannot be read as a word database.
bool check(const std::string& path, const std::string& checkText, std::vector<BadRow>& bad, long long& rowCount,
           std::string& error);

// What the row check cannot see, one warning a line: links to missing words or categories, a
// link given twice, word tiers outside 1 to 3 and hidden flags other than 0 and 1. A file that
// cannot be read as a word database gives none (check reports it).
std::vector<std::string> findDoubts(const std::string& path);

} // namespace WordDatabaseBuilder
