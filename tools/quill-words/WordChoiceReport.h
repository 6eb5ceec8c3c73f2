#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Runs the core's word choice for a word-select page the way a device does, against a word
// database standing in for the host, and reports what it offered: the shared seed, the
// categories, and for every category and start index the first words of each tier. Two runs
// with the same shared values must report the same text whatever their local values.
struct WordChoiceReport {
    // Shared by both players' devices.
    std::string databasePath;
    double serverTime = 0;
    std::string matchJson;
    std::string matchId;
    bool useSeed = false; // true: `seed` instead of the match's shared value
    uint32_t seed = 0;
    std::map<std::string, std::string> exclusions; // user id -> excluded word ids
    int32_t categoryCount = 3;
    bool useSecondList = false;
    std::vector<int32_t> startIndices{0, 1, 2};
    int32_t wordsPerTier = 30;
    int32_t wordsShown = 3;

    // Each device's own.
    std::string currentUserId;
    int32_t firstRequestId = 1;
    int32_t playCount = 0;
    bool deferAnswers = false;
    bool newestAnswerFirst = false;
    // Draws from the shared generator between requests, as other screens may.
    int32_t otherDraws = 0;

    std::string run() const;
};
