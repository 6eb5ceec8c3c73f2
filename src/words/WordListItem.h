// words/WordListItem.h
#pragma once

#include <cstdint>
#include <string>

// One word as the game plays it: the word to draw and guess, how it is shown, and what it pays.
// Held by value; a fresh item is empty (id 0) and not loaded until a database row has filled it.
struct WordListItem {
    // The three tiers of word ids the word list model keeps; the host names them "tier1" to "tier3".
    enum TIER { TIER1 = 0, TIER2 = 1, TIER3 = 2 };

    int32_t id = 0;
    std::string word;
    std::string displayWord;
    float weight = 0.0f;
    int32_t reward = 0;
    std::string image;
    int32_t tier = 0;
    bool loaded = false;
    int32_t difficulty = 0;
};
