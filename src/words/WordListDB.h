// words/WordListDB.h
#pragma once

#include "words/WordListCategory.h"
#include "words/WordListItem.h"

#include <cstdint>
#include <string>
#include <vector>

// The core's only reader of a locale's word database (SQLite, read-only, through a guarded
// WordDatabaseConnection: a file whose tables are views, or whose queries take endless work, is
// refused or has its queries stopped, never loops).
// Every call opens its own connection and closes it before returning, so the host may replace the
// file between two calls. Values reach SQL only as bound parameters. A word row whose check value
// does not match its fields is not an error: it reads as the placeholder word.
// NULL texts read as empty texts, NULL numbers as 0; prices and rewards are kept within
// [0, kMaxCurrencyAmount] so that no stored value can make a currency call negative or absurd.
class WordListDB {
public:
    static constexpr int32_t kPlaceholderWordId = 1000837;
    static constexpr int32_t kMaxCurrencyAmount = 1000000;

    // Uses the check text of this build.
    WordListDB();
    // Uses the given check text; it must be the one the database was built with.
    explicit WordListDB(std::string checkText);
    virtual ~WordListDB();

    // Stores the path, checks that it opens as a word database (its tables and columns, as real
    // tables), then lists the offered categories. False, with the reason logged, when it does
    // not; `categoryIds` then keeps its previous contents.
    bool initialize(const std::string& path);
    // Lists the categories released at the host's server time.
    void initCategoryIds();
    // Lists the categories that are not hidden and released at `serverTime` (seconds); a time
    // that is not finite lists none.
    void initCategoryIds(double serverTime);

    std::vector<int32_t> getCategoryIds() const { return categoryIds; }
    const std::string& getDatabasePath() const { return databasePath; }

    bool getCategoryById(int32_t id, WordListCategory& out) const;
    void getAllCatetories(std::vector<WordListCategory>& out) const;
    // Reads a word; `categoryId` decides which reward applies (above 2: the category reward).
    bool getWordById(int32_t id, int32_t categoryId, WordListItem& out) const;
    int32_t getWordCountInCategory(int32_t id) const;

    // The row check of a word as stored in the hash column: md5 of the check text followed by the
    // fields without separators (the weight written as printf "%g").
    static std::string computeRowHash(const std::string& checkText, int64_t id, const std::string& word,
                                      const std::string& displayWord, float weight, int64_t rewardSoft,
                                      int64_t categoryRewardSoft);

private:
    std::string checkText;
    std::string databasePath;
    std::vector<int32_t> categoryIds;
};
