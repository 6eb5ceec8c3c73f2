// model/DailyGuessData.h
#pragma once

// Today's daily guess (model registry slot 6): the featured drawings (track keys for the host's
// `getTrack`), their word as answer and as shown, the day's title and moment, the streak of days
// guessed and the sponsor's texts, with the rewards of the shop's daily guess products
// (kind 103). `drawingIndex` names the drawing to play and `correctCount` counts the right
// answers of this session. Host JSON of any shape is read without failing: every field is reset
// first, and a text that is not a JSON object leaves them so. The rewards are read when the
// answer lists "drawingUrls".

#include "model/DailyData.h"

#include <memory>
#include <string>
#include <vector>

class DailyGuessData : public DailyData {
public:
    static constexpr int kRewardCategory = 103;

    static std::unique_ptr<DailyGuessData> create();

    void processJSON(const std::string& text);
    void fetchRewardAmounts() { DailyData::fetchRewardAmounts(-1, kRewardCategory); }

    double timestamp = 0;
    int32_t drawingCount = 0;
    int32_t correctCount = 0;
    int32_t drawingIndex = 0;
    std::string word;
    std::string displayWord;
    std::string title;
    std::vector<std::string> drawingUrls;
};
