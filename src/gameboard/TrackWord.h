// gameboard/TrackWord.h
#pragma once

// The word that travels with a replayed track: its locale chosen from the candidates the
// replaying mode trusts, and its word-list entry. A locale text from another device chooses a
// word database only when it looks like a locale (AbstractGameboardController::isLocaleName);
// otherwise the next candidate counts, and "en" when none does. A word this device's list lacks
// still carries the track's id.

#include "words/WordListItem.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class TrackWord {
public:
    static std::string chooseLocale(std::initializer_list<std::string> candidates);
    // Loads `locale` into the word list when it has another one, then looks the word up.
    static WordListItem lookUp(const std::string& locale, int32_t wordId, int32_t categoryId);
};
