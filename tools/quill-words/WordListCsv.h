#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The word list source format kept in the repository: one CSV record per line, either
//   category,id,name,hidden,order,weight,image,sponsor_name,price_hard,release_date
//   word,id,word,display_word,tier,difficulty,weight,reward_soft,category_reward_soft,image,hidden,categories
// where categories is a space-separated list of category ids. Empty lines and lines starting
// with '#' are skipped; a field may be quoted ("..." with "" for a quote). An empty text field is
// stored as NULL. A byte-order mark at the start is skipped.
//
// Every bad row is found, not only the first: each problem names its line and the field that is
// wrong. Rows that would build but look like mistakes are warned about: two words with the same
// text (whatever its case), a word without text, a word with spaces around it, a word in another
// case than most of the list's, a tier outside 1 to 3 (the game offers only those).
struct WordListCsvCategory {
    int64_t id = 0;
    std::string name;
    int64_t hidden = 0;
    int64_t order = 0;
    int64_t weight = 0;
    std::string image;
    std::string sponsorName;
    int64_t priceHard = 0;
    double releaseDate = 0;
};

struct WordListCsvWord {
    int64_t id = 0;
    std::string word;
    std::string displayWord;
    int64_t tier = 0;
    int64_t difficulty = 0;
    int64_t weight = 0;
    int64_t rewardSoft = 0;
    int64_t categoryRewardSoft = 0;
    std::string image;
    int64_t hidden = 0;
    std::vector<int64_t> categoryIds;
};

struct WordListCsv {
    std::vector<WordListCsvCategory> categories;
    std::vector<WordListCsvWord> words;

    // One line each, "line N: ...", in the order of the lines.
    std::vector<std::string> problems;
    std::vector<std::string> warnings;

    // Reads the whole text; false when any row is bad, with `error` listing every problem, one a
    // line.
    bool parse(const std::string& text, std::string& error);
};
